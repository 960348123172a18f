// The gallery thumbnail.
#include "game/ui/PassArtInfo.h"

#include <algorithm>

#include "engine/scene/game_object.h"
#include "engine/scene/scene_check.h"
#include "engine/scene/transform.h"
#include "engine/tween/shortcuts.h"
#include "game/flow/GameManager.h"
#include "game/persistence/DataInterface.h"
#include "game/ui/GalleryController.h"

namespace game {

namespace {
// Drives a gallery thumbnail that reacts to hover and selection. Awake finds the picture and keeps
// its sprite name, which must happen before Start may replace the sprite with the locked one.
// Start settles the unlocked flag, and selection later uses that flag to choose what the parent
// gallery shows. Hover and selection both act on the scale of the picture's rectangle, not of the
// thumbnail itself.
engine::ui::Image* FirstImage(const engine::GameObject& go) { return go.GetComponentInChildren<engine::ui::Image>(true); }
}  // namespace

void PassArtInfo::CheckAuthoring(const PassArtInfo&, engine::SceneCheckReport& report) {
    if (!FirstImage(report.gameObject())) report.Problem("", "a gallery thumbnail needs an image under it");
}

void PassArtInfo::Awake() {
    _image = FirstImage(gameObject());
    if (engine::ui::Image* img = _image.get()) {
        _rt = img->GetComponent<engine::ui::RectTransform>();
        sprite_ = img->sprite;
    }
}

void PassArtInfo::Start() {
    const SaveData* data = DataInterface::Data();
    const std::string& name = gameObject().name();
    // Missing save data or a missing item list falls through to the locked look, just like a name
    // that is not found.
    if (data && data->ItemSbloccati &&
        std::find(data->ItemSbloccati->begin(), data->ItemSbloccati->end(), name) != data->ItemSbloccati->end()) {
        isUnlocked_ = true;
        return;
    }
    isUnlocked_ = false;
    if (engine::ui::Image* img = _image.get()) {
        GameManager* gm = GameManager::Instance();
        img->sprite = gm ? gm->ItemBloccato : std::string();
        img->color = engine::Color(1, 1, 1, 0.5f);
    }
    // The caption is made fully transparent, and its object stays active.
    if (auto* caption = GetComponentInChildren<engine::ui::Text>(true)) caption->color = engine::Color(0, 0, 0, 0);
}

void PassArtInfo::SetPictureScale(float s) {
    if (engine::ui::RectTransform* rt = _rt.get()) rt->transform().SetLocalScale(engine::Vec3(s));
}

void PassArtInfo::OnPointerEnter(engine::ui::PointerEventData&) { SetPictureScale(SCALE); }
void PassArtInfo::OnPointerExit(engine::ui::PointerEventData&) { SetPictureScale(1); }

void PassArtInfo::OnSelect(engine::ui::BaseEventData&) {
    // A pulse cut short could leave the picture enlarged, so it is stopped and the scale set back
    // to 1 before a new one starts from there.
    pulse_.Kill();
    SetPictureScale(1);
    if (engine::ui::RectTransform* rt = _rt.get())
        pulse_ = engine::tween::ScaleTo(rt->transform(), 1.1f, 0.1f).SetLoops(2, engine::tween::LoopType::Yoyo);
    if (auto* gallery = GetComponentInParent<GalleryController>())
        gallery->ShowImage(isUnlocked_ ? sprite_ : std::string(), GetComponent<engine::ui::RectTransform>());
}

void PassArtInfo::OnDeselect(engine::ui::BaseEventData&) {
    pulse_.Kill();
    SetPictureScale(1);
    if (auto* gallery = GetComponentInParent<GalleryController>()) gallery->HideImage();
}

}  // namespace game
