#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/Driver.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Text.h"
#include "scene/ContentReader.h"
#include "scene/SavedSceneFixture.h"
#include "scene/SceneContext.h"

// The real game over a saved record, in the language chosen, driven by taps through the real hit test.
struct CollectionSceneFixture : SavedSceneFixture {
    // Starts, then switches to the language as the settings panel does.
    void StartIn(const std::string& language) {
        Start();
        driver->engine().settings().SetString("language", language);
        GameManagear::Instance->SetGameLangauge();
        driver->RunFrames(1);
    }
    platform::GameObject& Object(const std::string& name) {
        platform::GameObject* o = driver->scene().Find(name);
        if (!o) ADD_FAILURE() << "no object " << name;
        return *o;
    }
    // A finger press on the middle of a shown interface object; the object that took it.
    platform::GameObject* TapOn(const platform::GameObject& object) {
        platform::Scene::Rect r = platform::Scene::CanvasRect(object);
        platform::GameObject* hit = driver->Tap({r.x, r.y});
        driver->RunFrames(1);
        return hit;
    }
    std::string Information() { return Object("InformationPanelText").GetComponent<platform::Text>()->text; }
    bool InformationShown() { return Object("InformationPanel").activeSelf(); }
    void CloseInformation() { Object("InformationPanel").SetActive(false); }
};

// A bare scene context over content given as text, for the checks a screen builder makes.
struct ContentOnly {
    platform::Engine engine{platform::Driver::TemporaryFolders()};
    ContentReader content;
    platform::GameObject& game = engine.scene().CreateObject("Game");
    platform::GameObject& world = engine.scene().CreateObject("World");
    platform::GameObject& canvas = engine.scene().CreateObject("Canvas");
    platform::GameObject& featureBar = canvas.AddChild("FeatureBar");
    SceneContext context{engine, content, game, world, canvas, featureBar, {}};

    explicit ContentOnly(const std::string& json) { content.LoadText(json, "scene.json"); }
    ~ContentOnly() { std::filesystem::remove_all(engine.storage().Folder().parent_path()); }

    // True when some problem names where and says what.
    bool Reports(const std::string& where, const std::string& what) const {
        for (const std::string& p : content.problems()) {
            if (p.find(where) != std::string::npos && p.find(what) != std::string::npos) return true;
        }
        return false;
    }
    std::string AllProblems() const {
        std::string all;
        for (const std::string& p : content.problems()) all += p + "\n";
        return all;
    }
};
