#include "scene/GameContent.h"

#include "platform/Compat.h"

GameContent::GameContent(std::filesystem::path folder, bool beside) : folder_(std::move(folder)) {
    auto read = [this] {
        reader_.Load(folder_ / "scene.json");
        return tables_.LoadDirectory(folder_ / "locale");
    };
    // On a thread (the browser build has none: there too when first waited for).
    read_ = beside ? platform::RunBeside(read) : std::async(std::launch::deferred, read);
}

GameContent::~GameContent() {
    // The thread writes into this object: it ends before the object goes.
    if (read_.valid()) read_.wait();
}

void GameContent::Finish() {
    if (finished_) return;
    finished_ = true;
    problems_ = read_.get();
    for (const char* code : {"en", "pl"}) {
        if (!tables_.HasLanguage(code)) {
            problems_.push_back((folder_ / "locale" / (std::string(code) + ".json")).string() +
                                ": missing table");
        }
    }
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
