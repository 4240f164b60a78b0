#include <gtest/gtest.h>

#include <string>

#include "platform/Utf8.h"

namespace platform {
namespace {

// The one reader of UTF-8 that the rich text and the lower-casing of names share: each
// well-formed character is read whole, and each kind of broken one is refused at its first byte.
TEST(Utf8, ReadsWellFormedCharactersAndRefusesEveryBrokenKind) {
    struct Case {
        std::string text;
        char32_t code;
        std::size_t length;
    };
    const Case cases[] = {
        {"a", U'a', 1},
        {std::string(1, '\0'), 0, 1},
        {"\xc5\xbc", U'ż', 2},
        {"\xe2\x82\xac", U'€', 3},
        {"\xef\xbf\xbd", 0xFFFD, 3},
        {"\xf0\x9f\x98\x80", 0x1F600, 4},
        {"\xf4\x8f\xbf\xbf", 0x10FFFF, 4},
        {"\x80", 0, 0},              // a stray continuation byte
        {"\xc5", 0, 0},              // cut short by the end
        {"\xe2\x82", 0, 0},          // likewise
        {"\xc5z", 0, 0},             // a continuation byte missing
        {"\xc0\xaf", 0, 0},          // a longer form than needed
        {"\xe0\x80\xaf", 0, 0},      // likewise
        {"\xf0\x80\x80\xaf", 0, 0},  // likewise
        {"\xed\xa0\x80", 0, 0},      // a surrogate written out
        {"\xf4\x90\x80\x80", 0, 0},  // beyond U+10FFFF
        {"\xf8\x88\x80\x80\x80", 0, 0},
        {"\xff", 0, 0},
    };
    for (const Case& c : cases) {
        const Utf8Char read = DecodeUtf8(c.text, 0);
        EXPECT_EQ(read.length, c.length) << testing::PrintToString(c.text);
        if (c.length != 0) {
            EXPECT_EQ(read.code, c.code) << testing::PrintToString(c.text);
            std::string again;
            AppendUtf8(again, read.code);
            EXPECT_EQ(again, c.text);
        }
    }
    // Reading from the middle of a text.
    const std::string text = "x\xc5\xbcy";
    EXPECT_EQ(DecodeUtf8(text, 1).code, U'ż');
    EXPECT_EQ(DecodeUtf8(text, 2).length, 0u);
}

}  // namespace
}  // namespace platform
