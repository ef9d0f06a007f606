// The real window on SDL2.
#pragma once
#include <memory>
#include <string>

class Backend;

std::unique_ptr<Backend> MakeSdlBackend(const std::string& windowTitle);
