/*
 * Pins down how SaveCodec turns a player record into JSON text and back. One macro list of the
 * record's fields drives the expected key order, the random filling and the field by field
 * comparison, so a field added there is covered by all three. The writing tests look at the text,
 * the round-trip tests send records through ToJson and FromJson and compare the values, and the
 * reading tests feed hand-made text to FromJson. FromJson reports through its result, a record on
 * success or a null record with an error text, and the damaged cases check both halves.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "state/SaveCodec.h"

namespace {

using namespace std::string_literals;

// The record's fields in their declared order, which is also the order of the keys in the save text.
// clang-format off
#define RECORD_FIELDS(X) \
    X(actuaCashLimitDay) \
    X(actualAttenionIdleGain) \
    X(actualAttention) \
    X(actualAttentionClickGain) \
    X(actualBirdDay) \
    X(actualCash) \
    X(actualCashIdleGain) \
    X(actualClickJoke) \
    X(actualClicks) \
    X(actualDecision) \
    X(actualInformation) \
    X(actualQuest) \
    X(actualQuestion) \
    X(actualRank) \
    X(birdJoke) \
    X(boughtAnswer) \
    X(cashEarnedLimit) \
    X(characterCity) \
    X(characterId) \
    X(characterNick) \
    X(clickAttentionBooster) \
    X(dailyRewardDay) \
    X(daysPlayed) \
    X(deletedAccounts) \
    X(DoneRisikActions) \
    X(gameLanguage) \
    X(gender) \
    X(givedLennyBoost) \
    X(givedMaxUpgradeLevels) \
    X(idleAttentionBooster) \
    X(lastPlayDay) \
    X(lastRisikActionDay) \
    X(lastTime) \
    X(lennyUnlock) \
    X(lowerSettings) \
    X(maxIdeGainDay) \
    X(menuFade) \
    X(musicVolume) \
    X(nightClickMultipler) \
    X(particlesEnabled) \
    X(playerAbuse) \
    X(questionAnswerDay) \
    X(ratedGame) \
    X(savedCheatTime) \
    X(secondsInWorkLeft) \
    X(secretUnlock) \
    X(sfxVolume) \
    X(shopGivedAttentionClickGain) \
    X(shopGivedAttentionIdleGain) \
    X(shopGivedCashIdleGain) \
    X(shopPriceMultipler) \
    X(shopProgress) \
    X(shopProgressMultipler) \
    X(showedDonut) \
    X(showedOnion) \
    X(showedOrange) \
    X(showedPlusTip) \
    X(showedSatan) \
    X(studyProgress) \
    X(totalDoneRisikActions) \
    X(totalWorkProgress) \
    X(workInProgress) \
    X(workProgress) \
    X(wrritedPosts)
// clang-format on

#define FIELD_NAME(name) #name,
// The preprocessor turns each field name into a string, so the keys expected in the text are the
// C++ names, spelled as declared. The comma after the last name is allowed in a braced list.
const std::vector<std::string> kExpectedKeys = {RECORD_FIELDS(FIELD_NAME)};
#undef FIELD_NAME

// ---- Random values of every type, covering the awkward ones (-0, subnormals, extremes, quotes, NUL,
// Polish letters). Never NaN or infinity: those are written as finite values on purpose.

class RandomValues {
  public:
    explicit RandomValues(uint64_t seed) : random_(seed) {}

    void Fill(int32_t& value) { value = static_cast<int32_t>(random_()); }
    void Fill(int64_t& value) { value = static_cast<int64_t>(random_()); }
    void Fill(bool& value) { value = random_() & 1; }
    void Fill(double& value) { value = Finite<double, uint64_t>(); }
    void Fill(float& value) { value = Finite<float, uint32_t>(); }
    void Fill(std::string& value) {
        // Each piece is complete UTF-8, because invalid bytes are replaced on writing and could
        // not come back unchanged. The NUL piece needs the s suffix: as a plain literal it would
        // become an empty string.
        static const std::vector<std::string> pieces = {"a",        "Z",  "ł",  "ó",  "ź",   "\"",
                                                        "\\",       "/",  "\n", "\t", "\0"s, "\x01",
                                                        "( ͡° ͜ʖ ͡°)", "ツ", "😀",  " ",  "{}",  ","};
        value.clear();
        const auto count = random_() % 12;
        for (uint64_t i = 0; i < count; ++i) value += pieces[random_() % pieces.size()];
    }
    template <class T, std::size_t N>
    void Fill(std::array<T, N>& values) {
        for (T& value : values) Fill(value);
    }

  private:
    // Bits must be as wide as T, since bit_cast copies the pattern unchanged. Draws 0 to 4 pick a
    // special value or a fraction, and the other three of eight take a random bit pattern, which
    // spreads values over the whole exponent range.
    template <class T, class Bits>
    T Finite() {
        switch (random_() % 8) {
            case 0:
                return T{-0.0};
            case 1:
                return std::numeric_limits<T>::denorm_min();
            case 2:
                return std::numeric_limits<T>::lowest();
            case 3:
                return std::numeric_limits<T>::max();
            case 4:
                // Dividing by 7 gives numbers without a short decimal form, such as 1 / 7 =
                // 0.142857..., which exercises the digits written.
                return static_cast<T>(static_cast<double>(random_() % 100000) / 7.0);
            default:
                // A pattern with all exponent bits set is infinity or NaN, so it is drawn again.
                // That is about 1 float in 256 and 1 double in 2048, so the loop ends quickly.
                while (true) {
                    const T value = std::bit_cast<T>(static_cast<Bits>(random_()));
                    if (std::isfinite(value)) return value;
                }
        }
    }

    // All Fill calls draw from this one generator, so a value depends on the fields filled before
    // it. Changing the field list changes what a seed produces.
    std::mt19937_64 random_;
};

PlayerStatsInstance RandomRecord(uint64_t seed) {
    RandomValues values(seed);
    PlayerStatsInstance record;
#define FILL_FIELD(name) values.Fill(record.name);
    RECORD_FIELDS(FILL_FIELD)
#undef FILL_FIELD
    return record;
}

// Bit-for-bit equality, so that -0 against 0 and a changed NaN payload count as differences.
template <class T>
bool SameBits(const T& a, const T& b) {
    if constexpr (std::is_floating_point_v<T>) {
        // The == operator would call -0 and 0 equal and a NaN different from itself.
        return std::memcmp(&a, &b, sizeof(T)) == 0;
    } else {
        return a == b;
    }
}
// Goes element by element, because == on the arrays would compare floating-point elements by
// value.
template <class T, std::size_t N>
bool SameBits(const std::array<T, N>& a, const std::array<T, N>& b) {
    for (std::size_t i = 0; i < N; ++i)
        if (!SameBits(a[i], b[i])) return false;
    return true;
}

void ExpectSameBits(const PlayerStatsInstance& expected, const PlayerStatsInstance& actual) {
#define CHECK_FIELD(name) EXPECT_TRUE(SameBits(expected.name, actual.name)) << "field " #name;
    RECORD_FIELDS(CHECK_FIELD)
#undef CHECK_FIELD
}

// Returns a default record when reading failed. The failure is already recorded by then, and
// callers can look at fields without testing for null.
PlayerStatsInstance RoundTrip(const PlayerStatsInstance& record) {
    SaveCodec::ParseResult parsed = SaveCodec::FromJson(SaveCodec::ToJson(record));
    EXPECT_EQ(parsed.error, "");
    return parsed.record ? *parsed.record : PlayerStatsInstance{};
}

std::string Zeros(std::size_t count, const std::string& zero) {
    std::string text = "[";
    for (std::size_t i = 0; i < count; ++i) text += (i ? "," : "") + zero;
    return text + "]";
}

// ---- Writing ---------------------------------------------------------------------------------------

TEST(SaveCodecWrite, KeysAreTheFieldsInOrderInOneCompactObject) {
    const std::string text = SaveCodec::ToJson(RandomRecord(1));
    // ordered_json keeps the keys as they stand in the text, while nlohmann::json would sort them
    // and hide a wrong order.
    const auto document = nlohmann::ordered_json::parse(text);
    ASSERT_TRUE(document.is_object());
    std::vector<std::string> keys;
    for (const auto& item : document.items()) keys.push_back(item.key());
    EXPECT_EQ(keys, kExpectedKeys);
    // The count is written out because a field missing from both the macro list and the codec
    // would otherwise go unnoticed.
    EXPECT_EQ(keys.size(), 64u);
    // dump() without arguments adds no white space, so equal text means the codec wrote the
    // compact form with the same number and escape style.
    EXPECT_EQ(document.dump(), text) << "not in compact form";
}

TEST(SaveCodecWrite, FreshRecordWritesTheDefaults) {
    // Integer arrays are written with 0 and floating-point arrays with 0.0, so the expected text
    // also tells the two kinds apart.
    const std::string z25 = Zeros(25, "0"), d25 = Zeros(25, "0.0");
    const std::string expected =
        R"({"actuaCashLimitDay":0,"actualAttenionIdleGain":0.0,"actualAttention":0.0,"actualAttentionClickGain":1.0,)"
        R"("actualBirdDay":0,"actualCash":0.0,"actualCashIdleGain":0.0,"actualClickJoke":0,"actualClicks":0,)"
        R"("actualDecision":0,"actualInformation":0,"actualQuest":0,"actualQuestion":0,"actualRank":0,"birdJoke":0,)"
        R"("boughtAnswer":false,"cashEarnedLimit":0.0,"characterCity":"","characterId":0,"characterNick":"",)"
        R"("clickAttentionBooster":1.0,"dailyRewardDay":0,"daysPlayed":0,"deletedAccounts":0,"DoneRisikActions":)" +
        z25 +
        R"(,"gameLanguage":"","gender":"","givedLennyBoost":false,"givedMaxUpgradeLevels":0,)"
        R"("idleAttentionBooster":1.0,"lastPlayDay":0,"lastRisikActionDay":0,"lastTime":0,"lennyUnlock":)" +
        Zeros(100, "0") +
        R"(,"lowerSettings":false,"maxIdeGainDay":1,"menuFade":true,"musicVolume":0.0,"nightClickMultipler":1.0,)"
        R"("particlesEnabled":true,"playerAbuse":0,"questionAnswerDay":0,"ratedGame":0,"savedCheatTime":0,)"
        R"("secondsInWorkLeft":0,"secretUnlock":)" +
        Zeros(35, "0") + R"(,"sfxVolume":1.0,"shopGivedAttentionClickGain":)" + d25 +
        R"(,"shopGivedAttentionIdleGain":)" + d25 + R"(,"shopGivedCashIdleGain":)" + d25 +
        R"(,"shopPriceMultipler":1.0,"shopProgress":)" + z25 + R"(,"shopProgressMultipler":)" + d25 +
        R"(,"showedDonut":false,"showedOnion":false,"showedOrange":false,"showedPlusTip":false,)"
        R"("showedSatan":false,"studyProgress":)" +
        z25 + R"(,"totalDoneRisikActions":0,"totalWorkProgress":0,"workInProgress":false,"workProgress":)" +
        z25 + R"(,"wrritedPosts":0})";
    EXPECT_EQ(SaveCodec::ToJson(PlayerStatsInstance{}), expected);
}

TEST(SaveCodecWrite, FloatsAreWrittenShortAndDoublesInFull) {
    PlayerStatsInstance record;
    // Widened to a double, 0.3f would print as 0.30000001192092896. The text holds the shortest
    // digits that still give back the same float.
    record.sfxVolume = 0.3f;
    record.clickAttentionBooster = 1.05f;
    record.actualCash = 0.1;
    record.actualAttention = 1.0 / 3.0;
    const std::string text = SaveCodec::ToJson(record);
    EXPECT_NE(text.find(R"("sfxVolume":0.3,)"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("clickAttentionBooster":1.05,)"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("actualCash":0.1,)"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("actualAttention":0.3333333333333333,)"), std::string::npos) << text;
}

TEST(SaveCodecWrite, ValuesJsonCannotHoldAreWrittenReadable) {
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    constexpr double kInf = std::numeric_limits<double>::infinity();
    PlayerStatsInstance record;
    record.actualAttention = kNaN;
    record.actualCash = kInf;
    record.actualCashIdleGain = -kInf;
    record.sfxVolume = std::numeric_limits<float>::quiet_NaN();
    record.clickAttentionBooster = std::numeric_limits<float>::infinity();
    record.idleAttentionBooster = -std::numeric_limits<float>::infinity();
    record.shopGivedCashIdleGain[24] = kInf;
    record.shopProgressMultipler[3] = std::numeric_limits<float>::quiet_NaN();

    const std::string text = SaveCodec::ToJson(record);
    // A null would make the save unreadable, as FromJson refuses null for a number.
    EXPECT_EQ(text.find("null"), std::string::npos) << text;
    const PlayerStatsInstance read = RoundTrip(record);
    EXPECT_EQ(read.actualAttention, 0.0);
    EXPECT_EQ(read.actualCash, std::numeric_limits<double>::max());
    EXPECT_EQ(read.actualCashIdleGain, std::numeric_limits<double>::lowest());
    EXPECT_EQ(read.sfxVolume, 0.0f);
    EXPECT_EQ(read.clickAttentionBooster, std::numeric_limits<float>::max());
    EXPECT_EQ(read.idleAttentionBooster, std::numeric_limits<float>::lowest());
    EXPECT_EQ(read.shopGivedCashIdleGain[24], std::numeric_limits<double>::max());
    EXPECT_EQ(read.shopProgressMultipler[3], 0.0f);
}

TEST(SaveCodecWrite, InvalidUtf8InAStringStillGivesAReadableText) {
    PlayerStatsInstance record;
    // Neither 0xFF nor 0xFE can occur in UTF-8. Each byte is replaced by its own U+FFFD, so the
    // rest of the nick survives.
    record.characterNick = "ab\xff\xfe";
    const SaveCodec::ParseResult parsed = SaveCodec::FromJson(SaveCodec::ToJson(record));
    ASSERT_NE(parsed.record, nullptr) << parsed.error;
    EXPECT_EQ(parsed.record->characterNick, "ab\uFFFD\uFFFD");
}

// ---- Round trip ------------------------------------------------------------------------------------

TEST(SaveCodecRoundTrip, RandomRecordsReadBackBitForBit) {
    for (uint64_t seed = 1; seed <= 300; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const PlayerStatsInstance record = RandomRecord(seed);
        ExpectSameBits(record, RoundTrip(record));
        // The field checks do not stop the test, so without this a broken codec would repeat its
        // failures for up to 300 seeds.
        if (HasFailure()) break;
    }
}

TEST(SaveCodecRoundTrip, StoredOnlyFieldsKeepTheirValues) {
    PlayerStatsInstance record;
    record.particlesEnabled = false;
    record.wrritedPosts = -123456;
    const PlayerStatsInstance read = RoundTrip(record);
    EXPECT_FALSE(read.particlesEnabled);
    EXPECT_EQ(read.wrritedPosts, -123456);
}

TEST(SaveCodecRoundTrip, EveryFloatOfSomeRangesReadsBackExactly) {
    // Dense sweeps where reading through double is most likely to round to a neighbour.
    PlayerStatsInstance record;
    // The starts cover ordinary values, subnormals just under the smallest normal float (about
    // 1.18e-38), values near the largest float, and 16777216 = 2^24, from where neighbouring
    // floats are 2 apart.
    for (float start : {1.0f, 1e-38f, 3.0e38f, 0.1f, 16777216.0f}) {
        float value = start;
        for (int i = 0; i < 4000; ++i) {
            record.shopProgressMultipler[i % 25] = value;
            // One round trip checks 25 neighbours at once. As 4000 is a multiple of 25, the last
            // batch is complete and no value is left unchecked.
            if (i % 25 == 24) {
                ASSERT_TRUE(SameBits(RoundTrip(record).shopProgressMultipler, record.shopProgressMultipler))
                    << "near " << value;
            }
            value = std::nextafter(value, std::numeric_limits<float>::max());
        }
    }
}

// ---- Reading ---------------------------------------------------------------------------------------

TEST(SaveCodecRead, MissingKeysKeepTheirDefaults) {
    const SaveCodec::ParseResult empty = SaveCodec::FromJson("{}");
    ASSERT_NE(empty.record, nullptr) << empty.error;
    EXPECT_EQ(*empty.record, PlayerStatsInstance{});

    const SaveCodec::ParseResult some = SaveCodec::FromJson(R"({"actualClicks":7,"sfxVolume":0.5})");
    ASSERT_NE(some.record, nullptr) << some.error;
    PlayerStatsInstance expected;
    expected.actualClicks = 7;
    expected.sfxVolume = 0.5f;
    EXPECT_EQ(*some.record, expected);
    // These defaults are not zero, so a reader that zeroes missing fields would fail here.
    EXPECT_EQ(some.record->maxIdeGainDay, 1);
    EXPECT_EQ(some.record->actualAttentionClickGain, 1.0);
}

TEST(SaveCodecRead, UnknownKeysAreIgnored) {
    // The last key differs from actualCash in the case of its first letter alone, and its string
    // value would be refused if keys were matched without regard to case.
    const SaveCodec::ParseResult parsed =
        SaveCodec::FromJson(R"( {"futureField":{"x":[1,"a",null]},"actualCash":12.5,"ActualCash":"x"} )");
    ASSERT_NE(parsed.record, nullptr) << parsed.error;
    EXPECT_EQ(parsed.record->actualCash, 12.5);
}

TEST(SaveCodecRead, NullAndEmptyStringsAreStringsWithoutValue) {
    // null is accepted for a string and reads as empty, though it is refused for a number.
    const SaveCodec::ParseResult parsed =
        SaveCodec::FromJson(R"({"characterNick":null,"gender":"","gameLanguage":"pl"})");
    ASSERT_NE(parsed.record, nullptr) << parsed.error;
    EXPECT_EQ(parsed.record->characterNick, "");
    EXPECT_EQ(parsed.record->gender, "");
    EXPECT_EQ(parsed.record->gameLanguage, "pl");
}

TEST(SaveCodecRead, AcceptsWhatAHandEditedFileMayHold) {
    // The text opens with a UTF-8 byte order mark, spreads over several lines, and gives whole
    // numbers for floating-point fields. The two integer fields hold the lowest 64-bit and the
    // highest 32-bit value, which still have to fit.
    const SaveCodec::ParseResult parsed = SaveCodec::FromJson(
        "\xEF\xBB\xBF {\n \"actualCash\": 5,\n \"sfxVolume\": 1,\n \"lastTime\": -9223372036854775808,\n"
        " \"actualClicks\": 2147483647\n}\n");
    ASSERT_NE(parsed.record, nullptr) << parsed.error;
    EXPECT_EQ(parsed.record->actualCash, 5.0);
    EXPECT_EQ(parsed.record->sfxVolume, 1.0f);
    EXPECT_EQ(parsed.record->lastTime, std::numeric_limits<int64_t>::min());
    EXPECT_EQ(parsed.record->actualClicks, 2147483647);
}

struct DamagedCase {
    const char* name;
    std::string text;
    std::string errorPart;  // the error must name this
};

// googletest finds this by argument-dependent lookup and uses it to show a parameter. Without it
// the report would hold the raw bytes of the struct.
void PrintTo(const DamagedCase& c, std::ostream* out) {
    *out << c.name;
}

class SaveCodecRejects : public testing::TestWithParam<DamagedCase> {};

// Runs once for each case of the two suites below: a rejected text gives no record and an error
// that contains errorPart.
TEST_P(SaveCodecRejects, WithAnErrorNamingTheProblem) {
    const DamagedCase& c = GetParam();
    const SaveCodec::ParseResult parsed = SaveCodec::FromJson(c.text);
    EXPECT_EQ(parsed.record, nullptr);
    EXPECT_NE(parsed.error.find(c.errorPart), std::string::npos) << "error: " << parsed.error;
}

// Array(3, "0", 1, "x") gives [0,x,0]. The default index SIZE_MAX is never reached, so without one
// all elements are alike.
std::string Array(std::size_t count, const std::string& element, std::size_t oddIndex = SIZE_MAX,
                  const std::string& odd = "") {
    std::string text = "[";
    for (std::size_t i = 0; i < count; ++i) text += (i ? "," : "") + (i == oddIndex ? odd : element);
    return text + "]";
}

// The suite below cuts and extends this text: without its last character the outer brace is
// missing, with one more it has trailing text.
const std::string kFullSave = SaveCodec::ToJson(PlayerStatsInstance{});

// Text that stops early is reported as truncated, while text that no ending could turn into JSON
// is not valid. BinaryGarbage needs the s suffix, or its leading NUL would leave an empty string.
// In InvalidUtf8InString, 0xC3 starts a two-byte character and 0x28 cannot follow it. TooLarge
// puts its spaces before a valid object, so only the size speaks against it.
INSTANTIATE_TEST_SUITE_P(
    DamagedText, SaveCodecRejects,
    testing::Values(DamagedCase{"Empty", "", "empty"}, DamagedCase{"OnlyWhiteSpace", " \r\n\t", "empty"},
                    DamagedCase{"OpenBrace", "{", "truncated"},
                    DamagedCase{"CutInHalf", kFullSave.substr(0, kFullSave.size() / 2), "truncated"},
                    DamagedCase{"LastBraceMissing", kFullSave.substr(0, kFullSave.size() - 1), "truncated"},
                    DamagedCase{"TrailingGarbage", kFullSave + "x", "not valid JSON"},
                    DamagedCase{"TwoObjects", "{}{}", "not valid JSON"},
                    DamagedCase{"BinaryGarbage", "\x00\xff\xfe\x89PNG\r\n\x1a\n"s, "not valid JSON"},
                    DamagedCase{"InvalidUtf8InString", "{\"gender\":\"\xc3\x28\"}", "not valid JSON"},
                    DamagedCase{"NaNLiteral", R"({"actualCash":NaN})", "not valid JSON"},
                    DamagedCase{"Comment", "{/* x */}", "not valid JSON"},
                    DamagedCase{"SingleQuotes", "{'actualCash':1}", "not valid JSON"},
                    DamagedCase{"Array", "[]", "must be a JSON object, got array"},
                    DamagedCase{"Null", "null", "got null"}, DamagedCase{"Number", "42", "got number"},
                    DamagedCase{"TooLarge", std::string(SaveCodec::kMaxTextBytes + 1, ' ') + "{}", "16 MiB"},
                    DamagedCase{"DoubleBeyondRange", R"({"actualCash":1e400})", "too large"}));

// Several limits are tried one step outside: 2147483648 is one above the 32-bit maximum, and
// 9223372036854775808 one above the 64-bit one. 4294967296 is 2^32, which a plain cast to 32 bits
// would turn into 0. secretUnlock has 35 elements, so the 25 that suit other arrays are too few.
// -3.4028236e38 lies just past the lowest float, about -3.4028235e38.
INSTANTIATE_TEST_SUITE_P(
    WrongValue, SaveCodecRejects,
    testing::Values(
        DamagedCase{"IntAsString", R"({"actualClicks":"5"})",
                    R"("actualClicks": expected an integer, got string)"},
        DamagedCase{"IntWithFraction", R"({"actualClicks":2.5})", R"("actualClicks")"},
        DamagedCase{"IntAbove32Bits", R"({"actualClicks":2147483648})",
                    R"("actualClicks": 2147483648 is out of range)"},
        DamagedCase{"IntBelow32Bits", R"({"actualRank":-2147483649})",
                    R"("actualRank": -2147483649 is out of range)"},
        DamagedCase{"LongAbove64Bits", R"({"lastTime":9223372036854775808})", R"("lastTime")"},
        DamagedCase{"LongFarAbove64Bits", R"({"lastTime":123456789012345678901234567890})", "out of range"},
        DamagedCase{"LongAsBool", R"({"savedCheatTime":true})", R"("savedCheatTime")"},
        DamagedCase{"DoubleAsString", R"({"actualCash":"1"})", R"("actualCash": expected a number)"},
        DamagedCase{"DoubleAsNull", R"({"actualAttention":null})", R"("actualAttention")"},
        DamagedCase{"FloatBeyondRange", R"({"sfxVolume":1e39})",
                    R"("sfxVolume": 1e+39 is out of range for a float)"},
        DamagedCase{"FloatJustBeyondRange", R"({"musicVolume":-3.4028236e38})", R"("musicVolume")"},
        DamagedCase{"BoolAsNumber", R"({"menuFade":1})", R"("menuFade": expected true or false)"},
        DamagedCase{"StringAsNumber", R"({"gender":5})", R"("gender": expected a string)"},
        DamagedCase{"StringAsArray", R"({"characterNick":["a"]})", R"("characterNick")"},
        DamagedCase{"ArrayTooShort", R"({"shopProgress":)" + Array(24, "0") + "}",
                    R"("shopProgress": expected an array of 25 elements, got 24)"},
        DamagedCase{"ArrayTooLong", R"({"lennyUnlock":)" + Array(101, "0") + "}", R"("lennyUnlock")"},
        DamagedCase{"ArrayOfSecretsWith25", R"({"secretUnlock":)" + Array(25, "0") + "}",
                    R"("secretUnlock")"},
        DamagedCase{"ArrayAsNumber", R"({"workProgress":5})", R"("workProgress": expected an array)"},
        DamagedCase{"ArrayAsObject", R"({"studyProgress":{}})", R"("studyProgress")"},
        DamagedCase{"ArrayElementOfWrongType",
                    R"({"shopGivedCashIdleGain":)" + Array(25, "0", 7, "\"x\"") + "}",
                    R"("shopGivedCashIdleGain": element 7: expected a number)"},
        DamagedCase{"ArrayElementOutOfRange",
                    R"({"DoneRisikActions":)" + Array(25, "0", 24, "4294967296") + "}",
                    R"("DoneRisikActions": element 24:)"},
        DamagedCase{"FloatArrayElementNull",
                    R"({"shopProgressMultipler":)" + Array(25, "0.5", 0, "null") + "}",
                    R"("shopProgressMultipler": element 0)"}));

TEST(SaveCodecRead, DeepNestingUnderAnUnknownKeyDoesNotCrash) {
    // Two million brackets stay well under the size limit, so the text reaches the parser. A
    // reader that recursed once per level could run out of stack at this depth.
    const std::size_t depth = 1'000'000;
    const SaveCodec::ParseResult nested =
        SaveCodec::FromJson("{\"x\":" + std::string(depth, '[') + std::string(depth, ']') + "}");
    EXPECT_NE(nested.record, nullptr) << nested.error;
    const SaveCodec::ParseResult open = SaveCodec::FromJson(std::string(depth, '['));
    EXPECT_EQ(open.record, nullptr);
}

TEST(SaveCodecRead, EveryCutOfASaveIsRejectedWithoutCrashing) {
    const std::string text = SaveCodec::ToJson(RandomRecord(42));
    // Steps of 7 keep the number of parses down, and a cut can fall inside a key, a number or a
    // character. The length stays below the full size, so each piece lacks at least the closing
    // brace and cannot be a complete object.
    for (std::size_t length = 0; length < text.size(); length += 7) {
        const SaveCodec::ParseResult parsed = SaveCodec::FromJson(std::string_view(text).substr(0, length));
        ASSERT_EQ(parsed.record, nullptr) << "cut at " << length;
        ASSERT_FALSE(parsed.error.empty());
    }
}

}  // namespace
