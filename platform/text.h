// Texts are strings of 16-bit characters; numbers join them as plain decimal text.
#pragma once
#include <cstdint>
#include <string>

std::u16string ToText(int64_t number);             // "-12"
std::u16string ToText(const char* bytes);          // one character per byte
