#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameWindow.h"
#include "app/StartFailure.h"
#include "frontend/Script.h"
#include "platform/Log.h"
#include "scene/GameScene.h"

// Exit codes: 0 done, 1 the game could not run (or content or a script step failed), 2 bad arguments.
int main(int argc, char** argv) {
    // A file-size limit must make a save fail (EFBIG, reported to the player), not kill the game.
    std::signal(SIGXFSZ, SIG_IGN);
    // A closed terminal ends the game as closing its window does, saving first (SDL does the same for
    // SIGTERM and SIGINT once it has started).
    std::signal(SIGHUP, [](int) { app::GameWindow::QuitSoon(); });
    const auto started = std::chrono::steady_clock::now();
    platform::Log::SetProgramName(app::GameWindowConfig{}.applicationName);
    const std::string program = argc > 0 && argv[0] ? argv[0] : "attention-span";
    std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    app::CommandLineResult parsed = app::CommandLine::Parse(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "attention-span: %s\nTry '%s --help'.\n", parsed.error.c_str(), program.c_str());
        return 2;
    }
    const app::Options& options = parsed.options;
    if (options.help) {
        std::fputs(app::CommandLine::Usage(program).c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::fputs(app::CommandLine::Version(AS_VERSION).c_str(), stdout);
        return 0;
    }
    if (options.checkContent) {
        std::vector<std::string> problems = GameScene::CheckContent(GameScene::DefaultContentFolder());
        for (const std::string& p : problems) std::fprintf(stderr, "%s\n", p.c_str());
        if (!problems.empty()) {
            std::fprintf(stderr, "attention-span: %zu content problem(s) in %s\n", problems.size(),
                         GameScene::DefaultContentFolder().string().c_str());
            return 1;
        }
        std::printf("content OK: %s\n", GameScene::DefaultContentFolder().string().c_str());
        return 0;
    }

    app::GameWindowConfig config;
    config.started = started;
    config.content = GameScene::DefaultContentFolder();
    config.frames = options.frames;
    config.screenshot = options.screenshot;
    config.clock = options.clock;
    const char* report = std::getenv("AS_REPORT_FIRST_FRAME");
    config.reportFirstFrame = report && std::strcmp(report, "1") == 0;
    if (!options.script.empty()) {
        app::ScriptParseResult script = app::Script::Load(options.script);
        if (!script.ok()) {
            for (const std::string& e : script.errors)
                std::fprintf(stderr, "%s: %s\n", options.script.c_str(), e.c_str());
            return 2;
        }
        config.script = std::move(script.commands);
    }

    std::string error;
    bool anotherGameRuns = false;
    {
        app::GameWindow window(std::move(config));
        error = window.Open();
        if (error.empty()) return window.Run();
        anotherGameRuns = window.AnotherGameRuns();
    }
    // Told once the half-opened window is gone: on stderr, and in a box where there is a display.
    app::StartFailure::Tell(error, anotherGameRuns);
    return 1;
}
