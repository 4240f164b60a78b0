// The balance simulator: plays the real game with simulated players and prints, for each, a table of its
// days and the day of every milestone.
//
//   simulate [--profile NAME|all] [--days N] [--seed N] [--taps PER_SECOND] [--content FOLDER]
//            [--summary-only]

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

#include "Simulation.h"
#include "scene/GameScene.h"

namespace {

void Usage() {
    std::printf(
        "usage: simulate [--profile NAME|all] [--days N] [--seed N] [--taps PER_SECOND] [--content FOLDER]\n"
        "                [--summary-only]\n"
        "Plays the game headless with a simulated player and prints a table of its days and the day of\n"
        "every milestone. --taps replaces the profiles' taps a second (0 to 20). Profiles:\n");
    // The names are padded to 13 characters, which lines up the descriptions; the longest shipped
    // name has 12.
    for (const Profile& p : Profiles()) std::printf("  %-13s %s\n", p.name.c_str(), p.description.c_str());
}

// Accepts only a whole decimal number with nothing after it: "60" passes, "60x" and an empty text
// fail. A number too large for the type comes back from strtoll as its limit, which the callers'
// ranges then refuse. The output is written even on failure, so it counts only when the result is
// true.
bool ReadNumber(const char* text, long long low, long long high, long long& out) {
    char* end = nullptr;
    out = std::strtoll(text, &end, 10);
    return end && *end == '\0' && end != text && out >= low && out <= high;
}

}  // namespace

int main(int argc, char** argv) {
    std::string profileName = "all";
    long long days = 60, seed = 1;
    bool summaryOnly = false;
    // Negative means the option was not given, since 0 is a valid rate: a player who never taps.
    double taps = -1;
    std::filesystem::path content = GameScene::DefaultContentFolder();
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // An option that needs a value but stands last matches no branch below and ends in the
        // error for incomplete options.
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
            char* end = nullptr;
            taps = std::strtod(argv[++i], &end);
            // By now the index points at the value, so an end equal to it means that nothing was
            // read. The range is tested in negated form because "nan" parses as a number but fails
            // both comparisons, and so is refused too.
            if (!end || *end != '\0' || end == argv[i] || !(taps >= 0 && taps <= 20)) {
                std::fprintf(stderr, "simulate: --taps takes a number from 0 to 20\n");
                return 2;
            }
        } else if (arg == "--seed" && hasValue) {
            // The upper limit is the largest 32-bit unsigned value, so the later cast to uint32_t
            // loses nothing.
            if (!ReadNumber(argv[++i], 0, 4294967295LL, seed)) {
                std::fprintf(stderr, "simulate: --seed takes a whole number from 0 to 4294967295\n");
                return 2;
            }
        } else {
            std::fprintf(stderr, "simulate: unknown or incomplete option '%s' (see --help)\n", arg.c_str());
            return 2;
        }
    }
    std::vector<Profile> chosen;
    if (profileName == "all") {
        chosen = Profiles();
    } else if (auto profile = FindProfile(profileName)) {
        chosen.push_back(*profile);
    } else {
        std::fprintf(stderr, "simulate: no profile named '%s' (see --help)\n", profileName.c_str());
        return 2;
    }
    // Changes only the chosen copies; the shared profiles keep their own rates.
    if (taps >= 0)
        for (Profile& profile : chosen) profile.tapsPerSecond = taps;
    try {
        // Each profile plays in a Simulation of its own, with the same seed, and its scratch
        // folder is removed at the end of the round, before the next profile starts.
        for (const Profile& profile : chosen) {
            auto started = std::chrono::steady_clock::now();
            Simulation simulation(profile, content, static_cast<uint32_t>(seed));
            for (long long d = 0; d < days; ++d) simulation.PlayDay();
            double seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
            std::printf("== %s: %s, %lld days (%.1f s)", profile.name.c_str(), profile.description.c_str(),
                        days, seconds);
            if (taps >= 0) std::printf(", tapping %g a second", taps);
            std::printf("\n");
            if (!summaryOnly) std::printf("%s\n", simulation.report().Table().c_str());
            std::printf(
                "%s\n",
                simulation.report().Summary(simulation.shopItemCount(), Simulation::kClickBotCourse).c_str());
            // Shows a finished profile's result at once, even when the output goes to a pipe or a
            // file and the next profile takes long.
            std::fflush(stdout);
        }
    } catch (const std::exception& e) {
        // A failure while playing ends the whole run with 1, and the remaining profiles are not
        // played; a wrong command line gives 2 instead.
        std::fprintf(stderr, "simulate: %s\n", e.what());
        return 1;
    }
    return 0;
}
