#include "scene/GameContent.h"

#include "platform/Compat.h"

GameContent::GameContent(std::filesystem::path folder) : folder_(std::move(folder)) {
    // Each on a thread of its own (inline, when first waited for, in the browser build).
    sceneRead_ = platform::RunBeside([this] { reader_.Load(folder_ / "scene.json"); });
    tablesRead_ = platform::RunBeside([this] { return tables_.LoadDirectory(folder_ / "locale"); });
}

GameContent::~GameContent() {
    // The threads write into this object: they end before it goes.
    if (sceneRead_.valid()) sceneRead_.wait();
    if (tablesRead_.valid()) tablesRead_.wait();
}

void GameContent::Finish() {
    if (finished_) return;
    finished_ = true;
    problems_ = tablesRead_.get();
    for (const char* code : {"en", "pl"}) {
        if (!tables_.HasLanguage(code)) {
            problems_.push_back((folder_ / "locale" / (std::string(code) + ".json")).string() +
                                ": missing table");
        }
    }
    sceneRead_.get();
    for (const std::string& problem : reader_.problems()) problems_.push_back(problem);
}

const std::vector<std::string>& GameContent::Problems() {
    Finish();
    return problems_;
}

void GameContent::GiveTablesTo(platform::Localization& localization) {
    Finish();
    localization.TakeTables(std::move(tables_));
}
