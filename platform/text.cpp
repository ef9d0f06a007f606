#include "platform/text.h"

#include <string>

std::u16string ToText(int64_t number) {
    return ToText(std::to_string(number).c_str());
}

std::u16string ToText(const char* ascii) {
    std::u16string text;
    for (const char* p = ascii; *p != '\0'; ++p) text += char16_t(static_cast<unsigned char>(*p));
    return text;
}

std::string ToAscii(const std::u16string& text) {
    std::string ascii;
    ascii.reserve(text.size());
    for (char16_t c : text) ascii += c <= 127 ? char(c) : '?';
    return ascii;
}
