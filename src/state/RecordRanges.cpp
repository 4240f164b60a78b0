/*
 * Brings a game record into the ranges its bounds allow and lists what had to change. Apply goes
 * through the record with small helpers that correct a value in place and add a note only if it
 * differed, so a record already in range yields an empty list; ApplyAndLog turns the list into a
 * single log line. The order matters for the shop levels: their upper limit includes the extra
 * upgrade levels, which must be corrected first. The counter and finite-number functions apply
 * limits to single values outside that pass.
 */
#include "state/RecordRanges.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "platform/Log.h"

namespace {

using Corrections = std::vector<std::string>;

template <class T>
std::string Shown(T value) {
    std::ostringstream text;
    // Seventeen significant digits tell any two different doubles apart, so a value just outside
    // its range does not print the same as its correction.
    text.precision(17);
    text << value;
    return text.str();
}

// Clamps one value into [low, high] and notes the change under its name.
template <class T>
void Keep(Corrections& out, std::string_view name, T& value, T low, T high) {
    T kept = value;
    if constexpr (std::is_floating_point_v<T>) {
        // Comparisons with NaN are false, so clamp would hand it back unchanged. Taking low first
        // gets rid of it, and since NaN equals nothing, the test below still notes the change.
        // Infinity needs no such step: clamp moves it to high.
        if (std::isnan(kept)) kept = low;
    }
    kept = std::clamp(kept, low, high);
    if (kept == value) return;
    out.push_back(std::string(name) + ": " + Shown(value) + " -> " + Shown(kept));
    value = kept;
}

template <class T, std::size_t N>
void KeepEach(Corrections& out, std::string_view name, std::array<T, N>& values, T low, T high) {
    for (std::size_t i = 0; i < N; ++i)
        Keep(out, std::string(name) + "[" + std::to_string(i) + "]", values[i], low, high);
}

void KeepDay(Corrections& out, std::string_view name, int32_t& day) {
    Keep(out, name, day, 0, 31);
}

// A time stamp further than the window from now is taken as now, so that no difference with the
// clock can overflow and no far past or future is believed.
void KeepTime(Corrections& out, std::string_view name, int64_t& seconds, int64_t now, bool zeroMeansNone) {
    // A zero would otherwise be tested against the window like a real time, and outside it "no
    // work running" would turn into a work that ends now.
    if (zeroMeansNone && seconds == 0) return;
    const int64_t window = RecordRanges::kTimeWindowSeconds;
    if (seconds >= now - window && seconds <= now + window) return;
    out.push_back(std::string(name) + ": " + std::to_string(seconds) + " -> " + std::to_string(now));
    seconds = now;
}

void KeepText(Corrections& out, std::string_view name, std::string& text, std::size_t characters) {
    if (text.size() <= characters) return;  // fewer bytes than allowed characters: nothing to count
    if (RecordRanges::CharacterCount(text) <= characters) return;
    std::string cut = RecordRanges::CutToCharacters(text, characters);
    // The limit counts characters but the note gives bytes: ten two-byte letters cut to four read
    // "20 bytes -> 8 bytes".
    out.push_back(std::string(name) + ": " + std::to_string(text.size()) + " bytes -> " +
                  std::to_string(cut.size()) + " bytes");
    text = std::move(cut);
}

// In UTF-8 the bytes after the first one of a character have 10 as their top bits. For the pair
// 0xC5 0x82 the mask leaves 0xC0 and 0x80, so only the second is a continuation.
bool ContinuationByte(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

}  // namespace

std::vector<std::string> RecordRanges::Apply(PlayerStatsInstance& r, const RecordBounds& b, int64_t now) {
    Corrections out;
    constexpr double kMaxDouble = std::numeric_limits<double>::max();
    constexpr float kMaxFloat = std::numeric_limits<float>::max();
    constexpr int32_t kCounter = kCounterLimit;

    // Balances and gains: finite and not negative.
    Keep(out, "actualAttention", r.actualAttention, 0.0, kMaxDouble);
    Keep(out, "actualCash", r.actualCash, 0.0, kMaxDouble);
    Keep(out, "cashEarnedLimit", r.cashEarnedLimit, 0.0, kMaxDouble);
    Keep(out, "actualAttenionIdleGain", r.actualAttenionIdleGain, 0.0, kMaxDouble);
    Keep(out, "actualAttentionClickGain", r.actualAttentionClickGain, 0.0, kMaxDouble);
    Keep(out, "actualCashIdleGain", r.actualCashIdleGain, 0.0, kMaxDouble);
    KeepEach(out, "shopGivedAttentionClickGain", r.shopGivedAttentionClickGain, 0.0, kMaxDouble);
    KeepEach(out, "shopGivedAttentionIdleGain", r.shopGivedAttentionIdleGain, 0.0, kMaxDouble);
    KeepEach(out, "shopGivedCashIdleGain", r.shopGivedCashIdleGain, 0.0, kMaxDouble);

    // Multipliers and caps: not below their neutral value.
    Keep(out, "clickAttentionBooster", r.clickAttentionBooster, 1.0f, kMaxFloat);
    Keep(out, "idleAttentionBooster", r.idleAttentionBooster, 1.0f, kMaxFloat);
    Keep(out, "nightClickMultipler", r.nightClickMultipler, 1.0f, 2.0f);
    Keep(out, "shopPriceMultipler", r.shopPriceMultipler, 1.0f, kMaxFloat);
    // Unlike the boosters above, these start at 0 in a fresh record, so the floor is 0 and not 1.
    KeepEach(out, "shopProgressMultipler", r.shopProgressMultipler, 0.0f, kMaxFloat);
    // std::clamp requires low <= high; the inner max keeps that true when the content gives a
    // limit below 1.
    Keep(out, "maxIdeGainDay", r.maxIdeGainDay, 1, std::max(1, b.maxIdleDays));
    Keep(out, "musicVolume", r.musicVolume, -80.0f, 0.0f);
    Keep(out, "sfxVolume", r.sfxVolume, 0.0f, 1.0f);

    // Counters.
    for (auto [name, counter] : {std::pair{"actualClickJoke", &r.actualClickJoke},
                                 {"actualClicks", &r.actualClicks},
                                 {"actualDecision", &r.actualDecision},
                                 {"actualInformation", &r.actualInformation},
                                 {"actualQuest", &r.actualQuest},
                                 {"actualQuestion", &r.actualQuestion},
                                 {"birdJoke", &r.birdJoke},
                                 {"daysPlayed", &r.daysPlayed},
                                 {"totalDoneRisikActions", &r.totalDoneRisikActions},
                                 {"totalWorkProgress", &r.totalWorkProgress},
                                 {"wrritedPosts", &r.wrritedPosts}}) {
        Keep(out, name, *counter, 0, kCounter);
    }
    KeepEach(out, "DoneRisikActions", r.DoneRisikActions, 0, kCounter);
    KeepEach(out, "secretUnlock", r.secretUnlock, 0, kCounter);
    KeepEach(out, "workProgress", r.workProgress, 0, kCounter);

    // Levels and indexes inside the content's tables.
    Keep(out, "actualRank", r.actualRank, 0, b.highestRank);
    Keep(out, "deletedAccounts", r.deletedAccounts, 0, b.maxDeletedAccounts);
    Keep(out, "givedMaxUpgradeLevels", r.givedMaxUpgradeLevels, 0, b.maxUpgradeLevels);
    // Indexes end one below the count. An empty character table would give -1 as the upper limit,
    // so it is raised to 0 to keep the range valid.
    Keep(out, "characterId", r.characterId, 0, std::max(0, b.characterCount - 1));
    Keep(out, "playerAbuse", r.playerAbuse, 0, 1);
    Keep(out, "ratedGame", r.ratedGame, 0, 2);
    KeepEach(out, "lennyUnlock", r.lennyUnlock, 0, 1);
    // An item's limit is its own maximum plus the extra levels granted: with 10 and 5 a stored
    // level of 20 becomes 15. The item's maximum is first held to kCounter - b.maxUpgradeLevels,
    // because the extra levels, corrected above, can add up to b.maxUpgradeLevels and the sum must
    // not pass kCounter.
    for (std::size_t i = 0; i < r.shopProgress.size(); ++i) {
        const int32_t top =
            std::clamp(b.shopMaxLevel[i], 0, kCounter - b.maxUpgradeLevels) + r.givedMaxUpgradeLevels;
        Keep(out, "shopProgress[" + std::to_string(i) + "]", r.shopProgress[i], 0, top);
    }
    for (std::size_t i = 0; i < r.studyProgress.size(); ++i)
        Keep(out, "studyProgress[" + std::to_string(i) + "]", r.studyProgress[i], 0,
             std::clamp(b.studyMaxLevel[i], 0, kCounter));

    // Day stamps and times.
    KeepDay(out, "actuaCashLimitDay", r.actuaCashLimitDay);
    KeepDay(out, "actualBirdDay", r.actualBirdDay);
    KeepDay(out, "dailyRewardDay", r.dailyRewardDay);
    KeepDay(out, "lastPlayDay", r.lastPlayDay);
    KeepDay(out, "lastRisikActionDay", r.lastRisikActionDay);
    KeepDay(out, "questionAnswerDay", r.questionAnswerDay);
    // Here a zero counts as a time like any other: if it lies outside the window, it becomes now.
    KeepTime(out, "lastTime", r.lastTime, now, false);
    KeepTime(out, "savedCheatTime", r.savedCheatTime, now, false);
    KeepTime(out, "secondsInWorkLeft", r.secondsInWorkLeft, now, true);

    // Strings.
    KeepText(out, "characterNick", r.characterNick, kNickCharacters);
    KeepText(out, "characterCity", r.characterCity, kCityCharacters);
    KeepText(out, "gameLanguage", r.gameLanguage, kOtherCharacters);
    KeepText(out, "gender", r.gender, kOtherCharacters);
    return out;
}

void RecordRanges::ApplyAndLog(PlayerStatsInstance& record, const RecordBounds& bounds, int64_t nowUnix,
                               const std::string& source) {
    std::vector<std::string> corrections = Apply(record, bounds, nowUnix);
    if (corrections.empty()) return;
    // The first few name the kind of damage; a record spoilt throughout would fill the terminal.
    constexpr std::size_t kNamed = 8;
    std::string line =
        source + " held " + std::to_string(corrections.size()) + " values out of range, corrected:";
    for (std::size_t i = 0; i < corrections.size() && i < kNamed; ++i) line += " " + corrections[i] + ";";
    // Each entry was added with a semicolon; the last one goes, so that the line ends cleanly or
    // runs on into the count of the rest. Ten corrections give eight entries and " and 2 more".
    line.pop_back();
    if (corrections.size() > kNamed) line += " and " + std::to_string(corrections.size() - kNamed) + " more";
    platform::Log::Error(line);
}

// The amount is limited before the addition, so even one near the end of the 64-bit range cannot
// overflow the sum. The result is held between 0 and the limit: 5 with an amount of -8 gives 0,
// not -3.
int32_t RecordRanges::AddToCounter(int32_t value, int64_t amount) {
    const int64_t sum =
        static_cast<int64_t>(value) + std::clamp<int64_t>(amount, -kCounterLimit, kCounterLimit);
    return static_cast<int32_t>(std::clamp<int64_t>(sum, 0, kCounterLimit));
}

double RecordRanges::Finite(double value) {
    // NaN would pass through clamp unchanged. The infinities become the largest finite value of
    // their sign, and negative numbers are kept, unlike the balances in Apply.
    if (std::isnan(value)) return 0;
    return std::clamp(value, std::numeric_limits<double>::lowest(), std::numeric_limits<double>::max());
}

// Counts the bytes that begin a character, which gives code points: a letter followed by a
// separate combining accent counts as two.
std::size_t RecordRanges::CharacterCount(std::string_view text) {
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return !ContinuationByte(c); }));
}

std::string RecordRanges::CutToCharacters(std::string_view text, std::size_t characters) {
    std::size_t seen = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (ContinuationByte(static_cast<unsigned char>(text[i]))) continue;
        // The cut falls just before the first byte of the character that is one too many, so the
        // last one kept has all its bytes. For "żaba" and a limit of 2, ż takes bytes 0 and 1, a
        // is byte 2, and at byte 3 seen is 2: three bytes, "ża", are returned.
        if (seen == characters) return std::string(text.substr(0, i));
        ++seen;
    }
    return std::string(text);
}
