// Resource names: the games write them with '\' or '/' as the folder separator.
#pragma once
#include <string>

// The name with every '\' turned into '/', so that both spellings reach the same file.
std::string ResourcePath(const std::string& name);
