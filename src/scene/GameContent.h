#pragma once

#include <filesystem>
#include <future>
#include <string>
#include <vector>

#include "platform/Localization.h"
#include "scene/ContentReader.h"

// The content folder read ahead of the scene: scene.json and the language tables are read and parsed on
// a thread from the moment this is made, so that a caller can start it first and open its window
// meanwhile. GameScene::Build takes what was read. The reading must not be abandoned halfway: the
// destructor waits for it.
class GameContent {
  public:
    // beside: on a thread from now (for a caller with other work meanwhile), else here when first
    // waited for (a caller that waits at once gains nothing from a thread).
    explicit GameContent(std::filesystem::path folder, bool beside = true);
    ~GameContent();
    GameContent(const GameContent&) = delete;
    GameContent& operator=(const GameContent&) = delete;

    // Waits for the reading; the problems of every file, each naming the file (empty when all is well).
    const std::vector<std::string>& Problems();
    // The scene's values; complete once Problems() has answered.
    ContentReader& reader() { return reader_; }
    // Moves the language tables into the engine's localization, as if it had read them itself.
    void GiveTablesTo(platform::Localization& localization);

  private:
    void Finish();

    std::filesystem::path folder_;
    ContentReader reader_;
    platform::Localization tables_;
    std::future<std::vector<std::string>> read_;  // the tables' problems
    std::vector<std::string> problems_;
    bool finished_ = false;
};
