// The balance simulator: plays the real game with simulated players and prints, for each, a table of its
// days and the day of every milestone. With several seeds or tap rates it sets the milestones of the
// runs side by side.
//
//   simulate [--profile NAME|all] [--days N] [--seed N[,N...]] [--taps PER_SECOND[,PER_SECOND...]]
//            [--content FOLDER] [--summary-only]

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <sstream>
#include <string>
#include <vector>

#include "Simulation.h"
#include "scene/GameScene.h"

namespace {

// The profile list comes from Profiles(), so a profile added there shows up in the help without a
// change here. Names are padded to 13 characters; a longer one is printed whole and pushes its
// description to the right.
void Usage() {
    std::printf(
        "usage: simulate [--profile NAME|all] [--days N] [--seed N[,N...]] [--taps PER_SECOND[,PER_SECOND...]]\n"
        "                [--content FOLDER] [--summary-only]\n"
        "Plays the game headless with a simulated player and prints a table of its days and the day of\n"
        "every milestone. --taps replaces the taps a second (0 to 20) of the profiles that tap; several\n"
        "seeds or rates (--seed 1,2,3 --taps 1,4) play each and set the milestones side by side, one\n"
        "column per rate, the seeds' days as a/b/c where they differ. Profiles:\n");
    for (const Profile& p : Profiles()) std::printf("  %-13s %s\n", p.name.c_str(), p.description.c_str());
}

// Accepts the text only if strtoll consumes all of it and the value lies within low and high, both
// included. Empty text fails because end stays at the start, and "12x" fails because end stops at
// the x. A number too large for long long comes back as the type's limit, which the callers'
// ranges reject. out is written even on failure, so use it only after true.
bool ReadNumber(const std::string& text, long long low, long long high, long long& out) {
    char* end = nullptr;
    out = std::strtoll(text.c_str(), &end, 10);
    return end && *end == '\0' && end != text.c_str() && out >= low && out <= high;
}

std::vector<std::string> SplitCommas(const std::string& text) {
    std::vector<std::string> parts;
    std::stringstream in(text);
    for (std::string part; std::getline(in, part, ',');) parts.push_back(part);
    // An empty text yields no parts from getline. Giving one empty part instead makes the caller's
    // number check refuse it, so the list of seeds or rates can't end up empty.
    if (parts.empty()) parts.push_back("");
    return parts;
}

std::string RateName(double taps) {
    char text[32];
    // %g drops needless zeros: 1 gives "1 tap/s", 2.5 gives "2.5 taps/s".
    std::snprintf(text, sizeof text, "%g tap%s/s", taps, taps == 1 ? "" : "s");
    return text;
}

// The seeds' values of one milestone: one when they agree, else all of them in order.
std::string Joined(const std::vector<std::string>& values) {
    // values must hold at least one entry, since front() is returned when nothing differs. "12",
    // "12", "14" gives "12/12/14", with repeats kept so that each place still matches its seed.
    bool same = true;
    for (const std::string& v : values) same = same && v == values.front();
    if (same) return values.front();
    std::string out;
    for (size_t i = 0; i < values.size(); ++i) out += (i ? "/" : "") + values[i];
    return out;
}

// "day 12" -> "12", "3 days (from day 58)" -> "3 (58)": short enough for a column.
std::string Compact(const std::string& when) {
    // rfind with position 0 tests only the start of the text, so the "day " inside "(from day 58)"
    // doesn't match here.
    if (when.rfind("day ", 0) == 0) return when.substr(4);
    auto days = when.find(" days");
    if (days != std::string::npos) {
        std::string out = when.substr(0, days);
        auto from = when.find("from day ");
        // The 9 is the length of "from day ", so the copy starts at the number and runs up to the
        // closing bracket.
        if (from != std::string::npos) out += " (" + when.substr(from + 9, when.find(')', from) - from - 9) + ")";
        return out;
    }
    // Text in neither form goes into the column unchanged.
    return when;
}

}  // namespace

// Reads the options, picks the profiles, then plays every profile at each rate with each seed.
// Returns 2 for a bad command line and 1 when an exception stops the runs.
int main(int argc, char** argv) {
    std::string profileName = "all";
    long long days = 60;
    std::vector<long long> seeds{1};
    std::vector<double> rates;
    bool summaryOnly = false;
    std::filesystem::path content = GameScene::DefaultContentFolder();
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // An option that lacks its value matches none of the branches that need one and ends in
        // the last else, hence "incomplete" in that message.
        bool hasValue = i + 1 < argc;
        if (arg == "--help" || arg == "-h") {
            Usage();
            return 0;
        } else if (arg == "--summary-only") {
            summaryOnly = true;
        } else if (arg == "--profile" && hasValue) {
            profileName = argv[++i];
        } else if (arg == "--content" && hasValue) {
            content = argv[++i];
        } else if (arg == "--days" && hasValue) {
            if (!ReadNumber(argv[++i], 1, 3650, days)) {
                std::fprintf(stderr, "simulate: --days takes a whole number from 1 to 3650\n");
                return 2;
            }
        } else if (arg == "--taps" && hasValue) {
            // The list is replaced, not extended, so the last --taps on the command line wins.
            rates.clear();
            for (const std::string& part : SplitCommas(argv[++i])) {
                char* end = nullptr;
                double taps = std::strtod(part.c_str(), &end);
                // The range test is written as a negated "inside" so that NaN, which strtod
                // accepts as "nan", is refused too.
                if (!end || *end != '\0' || end == part.c_str() || !(taps >= 0 && taps <= 20)) {
                    std::fprintf(stderr, "simulate: --taps takes numbers from 0 to 20, separated by commas\n");
                    return 2;
                }
                rates.push_back(taps);
            }
        } else if (arg == "--seed" && hasValue) {
            // Drops the default seed 1 as well as any earlier --seed.
            seeds.clear();
            for (const std::string& part : SplitCommas(argv[++i])) {
                long long seed = 0;
                // The upper limit is the largest uint32_t, so the cast made when the Simulation is
                // built loses nothing.
                if (!ReadNumber(part, 0, 4294967295LL, seed)) {
                    std::fprintf(stderr,
                                 "simulate: --seed takes whole numbers from 0 to 4294967295, separated by commas\n");
                    return 2;
                }
                seeds.push_back(seed);
            }
        } else {
            std::fprintf(stderr, "simulate: unknown or incomplete option '%s' (see --help)\n", arg.c_str());
            return 2;
        }
    }
    std::vector<Profile> chosen;
    // "all" is tested before the lookup, so a profile with that name couldn't be chosen alone.
    if (profileName == "all") {
        chosen = Profiles();
    } else if (auto profile = FindProfile(profileName)) {
        chosen.push_back(*profile);
    } else {
        std::fprintf(stderr, "simulate: no profile named '%s' (see --help)\n", profileName.c_str());
        return 2;
    }
    // Decided by the options, not per profile: with --taps 1,4 a profile that never taps plays
    // once per seed and still gets a table, with one column.
    const bool sideBySide = seeds.size() > 1 || rates.size() > 1;
    try {
        for (const Profile& base : chosen) {
            // A player who never taps stays one: the rates only replace a tapping player's.
            std::vector<double> profileRates = rates;
            if (profileRates.empty() || base.tapsPerSecond == 0) profileRates = {base.tapsPerSecond};
            // columns[r][row][seed]: the milestones of every run.
            std::vector<std::vector<std::pair<std::string, std::vector<std::string>>>> columns;
            for (double taps : profileRates) {
                // Works on a copy, so base keeps its own rate for the test above and its name for
                // the table.
                Profile profile = base;
                profile.tapsPerSecond = taps;
                std::vector<std::pair<std::string, std::vector<std::string>>> column;
                for (long long seed : seeds) {
                    auto started = std::chrono::steady_clock::now();
                    Simulation simulation(profile, content, static_cast<uint32_t>(seed));
                    for (long long d = 0; d < days; ++d) simulation.PlayDay();
                    double seconds =
                        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
                    auto rows = simulation.report().SummaryRows(simulation.facts());
                    // The first seed sets the row names and their order. Later seeds are matched
                    // by position, not by name, so SummaryRows has to list the same milestones in
                    // the same order for every run of a profile.
                    if (column.empty())
                        for (const auto& row : rows) column.emplace_back(row.first, std::vector<std::string>{});
                    for (size_t i = 0; i < rows.size() && i < column.size(); ++i)
                        column[i].second.push_back(rows[i].second);
                    // Must stay after the values are collected: the run's own output is skipped,
                    // but the table still needs its milestones.
                    if (sideBySide && summaryOnly) continue;
                    std::printf("== %s: %s, %lld days, seed %lld, %s (%.1f s)\n", profile.name.c_str(),
                                profile.description.c_str(), days, seed, RateName(taps).c_str(), seconds);
                    if (!summaryOnly) std::printf("%s\n", simulation.report().Table().c_str());
                    std::printf("%s\n", simulation.report().Summary(simulation.facts()).c_str());
                    // Shows a finished run at once, even through a pipe, while the next one is
                    // still playing.
                    std::fflush(stdout);
                }
                columns.push_back(std::move(column));
            }
            if (!sideBySide) continue;
            std::string seedList;
            for (size_t i = 0; i < seeds.size(); ++i) seedList += (i ? "/" : "") + std::to_string(seeds[i]);
            std::printf("== %s: %s, %lld days, seeds %s\n", base.name.c_str(), base.description.c_str(), days,
                        seedList.c_str());
            std::printf("| milestone |");
            for (double taps : profileRates) std::printf(" %s |", RateName(taps).c_str());
            std::printf("\n|---|");
            for (size_t r = 0; r < profileRates.size(); ++r) std::printf("---|");
            std::printf("\n");
            // Row names and count come from the first rate's column, and the others are indexed
            // alike, so all rates need the same rows.
            for (size_t row = 0; row < columns.front().size(); ++row) {
                std::printf("| %s |", columns.front()[row].first.c_str());
                for (const auto& column : columns) {
                    std::vector<std::string> values;
                    // Shortened before joining, so seeds are compared in the form that is printed:
                    // "day 12" and "day 14" become "12/14".
                    for (const std::string& v : column[row].second) values.push_back(Compact(v));
                    std::printf(" %s |", Joined(values).c_str());
                }
                std::printf("\n");
            }
            std::printf("\n");
            std::fflush(stdout);
        }
    } catch (const std::exception& e) {
        // Goes to stderr, so tables already printed on standard output stay free of it.
        std::fprintf(stderr, "simulate: %s\n", e.what());
        return 1;
    }
    return 0;
}
