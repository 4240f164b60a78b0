#pragma once

#include <map>
#include <string>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "scene/ContentReader.h"

// What every screen builder works with while the scene is assembled.
struct SceneContext {
    platform::Engine& engine;
    ContentReader& content;
    platform::GameObject& game;    // holds the singletons (PlayerStats, GameManagear, ShopManagear, ...)
    platform::GameObject& world;   // world objects (the central object, visitors)
    platform::GameObject& canvas;  // the main canvas
    // The main screen's row of feature buttons (a screen builder adds its own button here).
    platform::GameObject& featureBar;
    // Named objects that later builders need (panels, texts), registered by the builder that made them.
    std::map<std::string, platform::GameObject*> objects;

    platform::GameObject& Get(const std::string& name) const { return *objects.at(name); }
    // The object registered under name; nullptr when no builder made it.
    platform::GameObject* Find(const std::string& name) const {
        auto found = objects.find(name);
        return found == objects.end() ? nullptr : found->second;
    }
};
