#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace platform {
class Engine;
}

// Assembles the whole game in the engine's scene: objects, panels, layout, templates, references, and
// the values and texts from the content folder (scene.json, locale/*.json).
class GameScene {
  public:
    // Builds the scene. Returns the problems found in the content (each naming the file, the object and
    // the field); with problems the scene is incomplete and must not be run.
    static std::vector<std::string> Build(platform::Engine& engine,
                                          const std::filesystem::path& contentFolder);
    // Checks every content file without building; the list of problems, empty when all is well.
    static std::vector<std::string> CheckContent(const std::filesystem::path& contentFolder);
    // Saves the game as a periodic autosave would, through the game's own guards.
    static void Autosave();
    // The content folder: $ATTENTION_SPAN_CONTENT, else the one the build was made from.
    static std::filesystem::path DefaultContentFolder();
};
