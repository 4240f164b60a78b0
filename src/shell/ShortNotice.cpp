#include "shell/ShortNotice.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/ScreenEdge.h"
#include "shell/GuiHandle.h"

using namespace platform;

ShortNotice* ShortNotice::Instance = nullptr;

void ShortNotice::Awake() {
    Instance = this;
    if (plate) {
        plate->SetActive(false);
        homePosition_ = plate->transform.position;
        homeSize_ = plate->transform.size;
    }
    if (label) homeLabelSize_ = label->transform().size;
}

void ShortNotice::OnDestroy() {
    // A newer notice may have put itself in Instance since; its pointer must outlive this one.
    if (Instance == this) Instance = nullptr;
}

void ShortNotice::Update() {
    if (!plate || !plate->activeSelf()) return;
    if (engine().time().unscaledTime >= hideAt_) {
        plate->SetActive(false);
        return;
    }
    Place();  // a panel that opened since (a decision, a message) keeps its title in sight too
}

void ShortNotice::Place() {
    GuiHandle* top = GuiHandle::Topmost(scene());
    GameObject* place = top && top->noticePlace && top->noticePlace->activeInHierarchy() ? top->noticePlace : nullptr;
    // A panel that opened over the notice with no room for it: the notice goes rather than hide its title.
    // A panel that keeps clear of the notice's own place (under the counters) leaves it be.
    if (top != shownOver_ && top && !place) {
        const Scene::Rect panel = Scene::CanvasRect(top->gameObject());
        if (std::abs(panel.x - homePosition_.x) * 2 < panel.w + homeSize_.x &&
            std::abs(panel.y - homePosition_.y) * 2 < panel.h + homeSize_.y) {
            plate->SetActive(false);
            return;
        }
    }
    // At home just under the HUD, which keeps to the top of what the screen shows.
    Vec2 underHud = ScreenEdge::Offset(scene(), {0, 1});
    Vec3 position = {homePosition_.x, homePosition_.y + underHud.y, homePosition_.z};
    Vec2 size = homeSize_, labelSize = homeLabelSize_;
    if (place) {
        const Scene::Rect r = Scene::CanvasRect(*place);
        position = {r.x, r.y, homePosition_.z};
        size = {r.w, r.h};
        labelSize = {std::max(0.0f, r.w - (homeSize_.x - homeLabelSize_.x)),
                     std::max(0.0f, r.h - (homeSize_.y - homeLabelSize_.y))};
    }
    plate->transform.position = position;
    plate->transform.size = size;
    if (label) label->transform().size = labelSize;
}

void ShortNotice::Show(const std::string& text) {
    if (label) label->text = text;
    if (plate) {
        plate->SetActive(true);
        shownOver_ = GuiHandle::Topmost(scene());
        Place();
    }
    hideAt_ = engine().time().unscaledTime + showSeconds;
}

void ShortNotice::Post(const std::string& text) {
    if (Instance) Instance->Show(text);
}
