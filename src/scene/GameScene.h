#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace platform {
class Engine;
}
class GameContent;

// Assembles the whole game in the engine's scene: objects, panels, layout, templates, references, and
// the values and texts from the content folder (scene.json, locale/*.json).
class GameScene {
  public:
    // Builds the scene. Returns the problems found in the content (each naming the file, the object and
    // the field); with problems the scene is incomplete and must not be run.
    static std::vector<std::string> Build(platform::Engine& engine,
                                          const std::filesystem::path& contentFolder);
    // The same from content read ahead (see GameContent), which must outlive nothing but this call.
    static std::vector<std::string> Build(platform::Engine& engine, GameContent& content);
    // Checks every content file without building; the list of problems, empty when all is well.
    static std::vector<std::string> CheckContent(const std::filesystem::path& contentFolder);
    // Saves the game as a periodic autosave would, through the game's own guards.
    static void Autosave();
    // The content folder: $ATTENTION_SPAN_CONTENT when set, else FindContentFolder(the running
    // program's folder).
    static std::filesystem::path DefaultContentFolder();
    // The content of a program in programFolder: the installed copy beside it
    // (<programFolder>/../share/attention-span, so an installed or moved game finds its own), else, for
    // a program in the build folder (or one whose folder is unknown), the source tree's content. A
    // program elsewhere without its content gets the installed place, so the error names where the
    // content should be.
    static std::filesystem::path FindContentFolder(const std::filesystem::path& programFolder);
};
