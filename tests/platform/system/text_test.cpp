/*
 * Checks that ToText writes 64-bit integers in decimal, the most negative value included, and
 * widens each byte to one UTF-16 unit without decoding it.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "platform/text.h"

namespace {

TEST(Text, NumbersBecomeDecimalWithLeadingMinus) {
    struct Case {
        int64_t number;
        std::u16string text;
    };
    for (const Case& c : {Case{0, u"0"}, Case{7, u"7"}, Case{-12, u"-12"},
                          Case{2147483648, u"2147483648"},
                          Case{std::numeric_limits<int64_t>::min(), u"-9223372036854775808"}}) {
        EXPECT_EQ(ToText(c.number), c.text);
    }
}

TEST(Text, BytesStayOneCharacterEach) {
    // The lone byte 0xE9 becomes U+00E9; it is not read as UTF-8.
    EXPECT_EQ(ToText("\xE9"), u"\u00E9");
}

}  // namespace
