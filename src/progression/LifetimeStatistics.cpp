#include "progression/LifetimeStatistics.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/Engine.h"
#include "shell/DurationText.h"
#include "shell/GameManagear.h"
#include "state/NumberFormat.h"
#include "state/PlayerStats.h"

using namespace platform;

namespace {

constexpr const char* kTaps = "lifetimeTaps";
constexpr const char* kSeconds = "lifetimeSeconds";
constexpr const char* kAttention = "lifetimeAttention";
constexpr const char* kResets = "lifetimeResets";
// Seconds between writes of the settings while playing, and between updates of the shown totals.
constexpr double kStoreSeconds = 60, kShowSeconds = 1;

// A count stored as text (the settings hold 32-bit integers, and a double needs all its digits); a
// text that is not a finite number of 0 or more reads as 0.
double ReadNumber(const Settings& settings, const char* key) {
    const std::string text = settings.GetString(key);
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    return end != text.c_str() && *end == '\0' && std::isfinite(value) && value >= 0 ? value : 0;
}

std::string WriteNumber(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

}  // namespace

LifetimeStatistics::Totals LifetimeStatistics::Totals::Load(const Settings& settings) {
    Totals t;
    t.taps = static_cast<int64_t>(std::min(ReadNumber(settings, kTaps), 9e18));
    t.seconds = ReadNumber(settings, kSeconds);
    t.attention = ReadNumber(settings, kAttention);
    t.resets = static_cast<int64_t>(std::min(ReadNumber(settings, kResets), 9e18));
    return t;
}

void LifetimeStatistics::Totals::Store(Settings& settings) const {
    const bool held = settings.writesHeld();
    settings.HoldWrites(true);  // one write for the four values
    settings.SetString(kTaps, std::to_string(taps));
    settings.SetString(kSeconds, WriteNumber(seconds));
    settings.SetString(kAttention, WriteNumber(attention));
    settings.SetString(kResets, std::to_string(resets));
    settings.HoldWrites(held);
}

LifetimeStatistics::Mark LifetimeStatistics::Mark::Of(const PlayerStatsInstance& record) {
    return {record.actualClicks, record.actualAttention, record.deletedAccounts};
}

void LifetimeStatistics::Count(Totals& totals, const Mark& before, const Mark& now, double realSeconds) {
    if (realSeconds > 0 && std::isfinite(realSeconds)) totals.seconds += realSeconds;
    const int64_t taps = int64_t{now.clicks} - before.clicks;
    if (taps > 0 && taps <= kMostTapsInAFrame) totals.taps += taps;
    const int64_t resets = int64_t{now.resets} - before.resets;
    if (resets == 1) totals.resets += 1;  // one reset at a time; more at once is another record
    const double earned = now.attention - before.attention;
    if (earned > 0 && std::isfinite(earned) && resets == 0) totals.attention += earned;
}

void LifetimeStatistics::Awake() {
    totals_ = Totals::Load(engine().settings());
}

void LifetimeStatistics::Start() {
    InvokeRepeating([this] { Store(); }, kStoreSeconds, kStoreSeconds);
}

void LifetimeStatistics::Update() {
    const PlayerStatsInstance* record = PlayerStats::Instance.get();
    if (!record) return;
    const Mark now = Mark::Of(*record);
    if (record == watched_) {
        Count(totals_, mark_, now, engine().time().unscaledDeltaTime);
    } else {
        watched_ = record;  // loaded or imported: the totals go on from here
    }
    mark_ = now;
    if (engine().time().unscaledTime - shownAt_ >= kShowSeconds) ShowTotals();
}

void LifetimeStatistics::ShowTotals() {
    shownAt_ = engine().time().unscaledTime;
    if (!labels[0] || !labels[0]->gameObject().activeInHierarchy()) return;
    // Taps and resets are counts, in full; the attention is an amount, in the short form of all amounts.
    const std::string& decimalSeparator = engine().localization().DecimalSeparator();
    labels[0]->text = FormatCount(totals_.taps, decimalSeparator);
    labels[1]->text = DurationText::OfWithRest(static_cast<int64_t>(totals_.seconds));
    labels[2]->text = GameManagear::FormatNumber(totals_.attention, true);
    labels[3]->text = FormatCount(totals_.resets, decimalSeparator);
}

void LifetimeStatistics::Store() {
    totals_.Store(engine().settings());
}

void LifetimeStatistics::OnApplicationPause(bool paused) {
    if (paused) Store();
}

void LifetimeStatistics::OnApplicationQuit() {
    Store();
}
