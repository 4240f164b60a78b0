/*
 * Pins the Base64 coder to exact texts, to round trips and to a strict idea of what counts as
 * valid input. Decode gives an optional: white space is dropped, empty input is a valid empty
 * text, and a malformed text gives nullopt. That strictness lets an import tell Base64 from raw
 * JSON.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "platform/Base64.h"

namespace {

using namespace std::string_literals;

TEST(Base64, EncodesKnownTextsWithPadding) {
    EXPECT_EQ(platform::Base64::Encode(""), "");
    EXPECT_EQ(platform::Base64::Encode("f"), "Zg==");
    EXPECT_EQ(platform::Base64::Encode("fo"), "Zm8=");
    EXPECT_EQ(platform::Base64::Encode("foo"), "Zm9v");
    EXPECT_EQ(platform::Base64::Encode("foob"), "Zm9vYg==");
    EXPECT_EQ(platform::Base64::Encode("fooba"), "Zm9vYmE=");
    EXPECT_EQ(platform::Base64::Encode("foobar"), "Zm9vYmFy");
    // The bits of these bytes regroup as 62, 63, 62, 63, the two symbols outside letters and
    // digits.
    EXPECT_EQ(platform::Base64::Encode("\xfb\xff\xbf"s), "+/+/");
    // The s suffix keeps all three zero bytes; a plain literal would end at the first.
    EXPECT_EQ(platform::Base64::Encode("\0\0\0"s), "AAAA");
}

TEST(Base64, PolishTextRoundTripsAsUtf8) {
    const std::string text = "Zażółć gęślą jaźń! ŻÓŁW, {\"characterNick\":\"łoś\"}";
    const std::string encoded = platform::Base64::Encode(text);
    EXPECT_EQ(encoded.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
              std::string::npos);
    EXPECT_EQ(platform::Base64::Encode("ł"), "xYI=");
    EXPECT_EQ(platform::Base64::Decode(encoded), text);
}

TEST(Base64, BinaryOfEveryLengthRoundTrips) {
    // The fixed seed gives the same bytes on each run, so a failing length can be repeated.
    std::mt19937 random(7);
    for (std::size_t length = 0; length < 200; ++length) {
        std::string bytes(length, '\0');
        for (char& b : bytes) b = static_cast<char>(random());
        const std::string encoded = platform::Base64::Encode(bytes);
        // Each started group of three bytes takes four characters: 0 bytes give 0, 1 to 3 give 4,
        // and 4 give 8.
        ASSERT_EQ(encoded.size(), (length + 2) / 3 * 4);
        ASSERT_EQ(platform::Base64::Decode(encoded), bytes) << "length " << length;
    }
}

TEST(Base64, IgnoresWhiteSpaceOfPastedText) {
    EXPECT_EQ(platform::Base64::Decode("  Zm9v\r\nYmFy\n"), "foobar");
    EXPECT_EQ(platform::Base64::Decode("Zm9v Yg= =\t"), "foob");
    EXPECT_EQ(platform::Base64::Decode(""), "");
    EXPECT_EQ(platform::Base64::Decode(" \n "), "");
}

class Base64Rejects : public testing::TestWithParam<const char*> {};

TEST_P(Base64Rejects, InvalidText) {
    EXPECT_EQ(platform::Base64::Decode(GetParam()), std::nullopt);
}

// "Zh==" fails because h is 33, binary 100001, and its low four bits belong to no byte. The minus
// and underscore of the URL alphabet are refused too.
INSTANTIATE_TEST_SUITE_P(Base64, Base64Rejects,
                         testing::Values("Zm9", "Zm9vY", "Zm9vYg",
                                         "Zg=", "Zg===", "Z===", "====", "=Zg=", "Zg=a",
                                         "Zg==Zg==", "Zm9v=", "Zm-v", "Zm_v", "Zm9v!", "{\"actualCash\":1}",
                                         "Zh==",  // unused bits not zero
                                         "Zm9=",  // unused bits not zero
                                         "Zm\xc3\xb3v"));

// Kept out of the list above because a const char* parameter would end at the zero byte.
TEST(Base64, RejectsNulInsideText) {
    EXPECT_EQ(platform::Base64::Decode("Zm\0v"s), std::nullopt);
}

}  // namespace
