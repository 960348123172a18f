// The gallery controller.
#include "game/ui/GalleryController.h"

#include "engine/core/time.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_check.h"
#include "engine/scene/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "game/ui/MenuButton.h"
#include "game/ui/VFXMenu.h"

namespace game {

// Keeps cursor, full-size image and scroll position in step with the selected thumbnail. ShowImage
// goes from selection to scroll position; Scroll and LateUpdate go the other way, from scroll
// position to a new selection. Awake collects the thumbnails and Start measures the first and
// last, which LateUpdate needs to turn a scroll position into a height in the list.
void GalleryController::Describe(engine::TypeBuilder<GalleryController>& t) {
    ENGINE_FIELD(t, _fullImage);
    ENGINE_FIELD(t, _cursor);
    ENGINE_FIELD(t, _content);
    ENGINE_FIELD(t, _scroll);
}

void GalleryController::CheckAuthoring(const GalleryController& g, engine::SceneCheckReport& report) {
    report.Require(g._fullImage, "_fullImage");
    report.Require(g._cursor, "_cursor");
    report.Require(g._content, "_content");
    report.Require(g._scroll, "_scroll");
}

void GalleryController::Awake() {
    if (engine::ui::RectTransform* cursor = _cursor.get()) {
        _textCursor = cursor->GetComponentInChildren<engine::ui::Text>(true);
        if (engine::ui::Text* t = _textCursor.get()) t->SetEnabled(false);
    }
    // Inactive thumbnails are collected too; the order found decides which are first and last.
    std::vector<PassArtInfo*> found;
    gameObject().GetComponentsInChildren(found, true);
    _buttons.assign(found.begin(), found.end());
}

void GalleryController::Start() { StartRoutine(MeasureButtons()); }

engine::Routine GalleryController::MeasureButtons() {
    // Waits out the first frame, since a layout may not have placed the thumbnails when Start
    // runs.
    co_await engine::WaitForEndOfFrame();
    auto y = [](const engine::Ref<PassArtInfo>& b) {
        const PassArtInfo* p = b.get();
        const auto* rt = p ? p->GetComponent<engine::ui::RectTransform>() : nullptr;
        return rt ? rt->anchoredPosition.y : 0.0f;
    };
    if (_buttons.empty()) co_return;
    _firstButtonPosY = y(_buttons.front());
    _lastButtonPosY = y(_buttons.back());
}

void GalleryController::ShowImage(const std::string& sprite, engine::ui::RectTransform* t) {
    if (!t) return;
    if (auto* menu = GetComponentInParent<VFXMenu>())
        if (auto* b = t->GetComponent<engine::ui::Button>()) menu->SetLastArtInGallery(b);
    if (engine::ui::RectTransform* cursor = _cursor.get()) {
        cursor->transform().SetParent(&t->transform(), false);
        cursor->anchoredPosition = {0, 0};
        cursor->gameObject().SetActive(true);
    }
    if (engine::ui::Text* text = _textCursor.get()) text->SetEnabled(true);
    if (engine::ui::Image* full = _fullImage.get()) {
        full->sprite = sprite;
        // An empty sprite switches the image off, so the previous picture doesn't stay up.
        full->SetEnabled(!sprite.empty());
    }
    // With the mouse, scrolling here would move the list under the pointer.
    if (LastControllerVersion() == ControllerVersion::Keyboard) return;
    engine::ui::ScrollRect* scroll = _scroll.get();
    const engine::ui::RectTransform* content = _content.get();
    if (!scroll || !content) return;
    const float h = content->size().y;
    if (h <= 0) return;
    // Position 1 is the top and y falls going down: with h 1000, y -500 gives 0.5 * 1.1 - 0.05 =
    // 0.5. The stretch reaches slightly past both ends, 1.05 at y 0 and -0.05 at y -1000.
    scroll->SetVerticalNormalizedPosition((t->anchoredPosition.y / h + 1) * 1.1f - 0.05f);
}

void GalleryController::HideImage() {
    if (engine::ui::RectTransform* cursor = _cursor.get()) {
        // Takes the cursor back from the thumbnail it was parented to.
        cursor->transform().SetParent(&transform(), false);
        cursor->anchoredPosition = {0, 0};
        cursor->gameObject().SetActive(false);
    }
    if (engine::ui::Text* text = _textCursor.get()) text->SetEnabled(false);
    if (engine::ui::Image* full = _fullImage.get()) {
        full->sprite.clear();
        full->SetEnabled(false);
    }
}

void GalleryController::Scroll(bool up) {
    if (engine::ui::ScrollRect* scroll = _scroll.get())
        scroll->SetVerticalNormalizedPosition(scroll->verticalNormalizedPosition() +
                                              (up ? 1.0f : -1.0f) * engine::Time::DeltaTime() * kScrollRate);
    _isScrolling = true;
    _wasScrolling = true;
}

// Scroll raises both flags. While it keeps being called, this clears _isScrolling and waits; the
// first frame without a call clears _wasScrolling and picks, so a scroll ends in one pick.
void GalleryController::LateUpdate() {
    if (_isScrolling) {
        _isScrolling = false;
        return;
    }
    if (!_wasScrolling) return;
    _wasScrolling = false;
    const engine::ui::ScrollRect* scroll = _scroll.get();
    if (!scroll) return;
    // With first -100, last -1100 and position 0.75, this is -100 + 0.25 * -1000 = -350, so a
    // thumbnail strictly between -450 and -250 matches.
    const float anchY = _firstButtonPosY + (1 - scroll->verticalNormalizedPosition()) * (_lastButtonPosY - _firstButtonPosY);
    for (auto& b : _buttons) {
        PassArtInfo* p = b.get();
        const auto* rt = p ? p->GetComponent<engine::ui::RectTransform>() : nullptr;
        if (!rt) continue;
        const float y = rt->anchoredPosition.y;
        if (y > anchY - kPickBand && y < anchY + kPickBand) {
            if (auto* es = engine::ui::EventSystem::current()) es->SetSelectedGameObject(&p->gameObject());
            return;
        }
    }
}

}  // namespace game
