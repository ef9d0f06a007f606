/*
 * Converts numbers and byte strings to 16-bit text, widening each byte as unsigned, so byte 0xE9
 * becomes U+00E9 rather than a negative value.
 */
#include "platform/text.h"

#include <string>

std::u16string ToText(int64_t number) {
    return ToText(std::to_string(number).c_str());
}

std::u16string ToText(const char* bytes) {
    std::u16string text;
    for (const char* p = bytes; *p != '\0'; ++p) text += char16_t(static_cast<unsigned char>(*p));
    return text;
}
