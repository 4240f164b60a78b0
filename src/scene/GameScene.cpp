#include "scene/GameScene.h"

#include <cstdlib>

#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/Collider2D.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/SpriteRenderer.h"
#include "platform/Text.h"

using namespace platform;

std::filesystem::path GameScene::DefaultContentFolder() {
    if (const char* dir = std::getenv("ATTENTION_SPAN_CONTENT"); dir && *dir) return dir;
    return AS_CONTENT_DIR;
}

std::vector<std::string> GameScene::CheckContent(const std::filesystem::path& contentFolder) {
    Localization localization;
    return localization.LoadDirectory(contentFolder / "locale");
}

std::vector<std::string> GameScene::Build(Engine& engine, const std::filesystem::path& contentFolder) {
    auto problems = engine.localization().LoadDirectory(contentFolder / "locale");
    if (!problems.empty()) return problems;
    Scene& scene = engine.scene();
    GameObject& cameraObject = scene.CreateObject("Main Camera");
    scene.mainCamera = &cameraObject.AddComponent<Camera>();

    GameObject& background = scene.CreateObject("Background");
    auto& bg = background.AddComponent<SpriteRenderer>();
    bg.picture = "backgroundDay";
    bg.size = {17.78f, 10};
    bg.sortingOrder = -10;

    GameObject& phone = scene.CreateObject("ClickObject");
    auto& sprite = phone.AddComponent<SpriteRenderer>();
    sprite.picture = "clickPhone";
    sprite.size = {3.5f, 3.5f};
    phone.AddComponent<Collider2D>().radius = 1.6f;

    GameObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    scene.mainCanvas = &canvas;
    GameObject& attention = canvas.AddChild("AttentionText");
    attention.transform.position = {0, 440, 0};
    attention.transform.size = {900, 90};
    auto& text = attention.AddComponent<Text>();
    text.text = "<b>0.00</b>";
    text.fontSize = 72;

    GameObject& save = canvas.AddChild("SaveButton");
    save.transform.position = {860, -440, 0};
    save.transform.size = {120, 120};
    save.AddComponent<Image>().picture = "iconSave";
    save.AddComponent<Button>();
    return {};
}

void GameScene::Autosave() {}
