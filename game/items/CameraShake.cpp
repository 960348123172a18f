// The hit shake through the tween layer, and the overlay blink.
#include "game/items/CameraShake.h"

#include "engine/core/log.h"
#include "engine/tween/shortcuts.h"
#include "engine/ui/rect_transform.h"
#include "game/items/InventoryManager.h"

namespace game {

void CameraShake::Describe(engine::TypeBuilder<CameraShake>& t) {
    ENGINE_FIELD(t, duration);
    ENGINE_FIELD(t, strength);
    ENGINE_FIELD(t, vibrato);
    ENGINE_FIELD(t, rand);
    ENGINE_FIELD(t, _hit);
    ENGINE_METHOD(t, Shake);
    ENGINE_METHOD(t, Blink);
}

void CameraShake::Awake() {
    if (auto* rect = GetComponent<engine::ui::RectTransform>()) _startPosition = rect->anchoredPosition;
    Subscribe();
}

// The inventory manager of the same scene may be created after this element; then the first frame
// finds it.
void CameraShake::Start() {
    if (!inventory_) Subscribe();
    if (!inventory_) engine::LogWarning("CameraShake: no inventory manager in the scene; hits do not shake");
}

void CameraShake::Subscribe() {
    InventoryManager* inventory = InventoryManager::Instance();
    if (!inventory) return;
    inventory_ = inventory;
    shakeToken_ = inventory->OnPlayerHitted.Subscribe([this] { Shake(); });
    blinkToken_ = inventory->OnBlink.Subscribe([this](bool on) { Blink(on); });
}

void CameraShake::OnDestroy() {
    // The shake's completion refers to this component.
    if (auto* rect = GetComponent<engine::ui::RectTransform>()) engine::tween::KillTweensOf(*rect);
    if (InventoryManager* inventory = inventory_.get()) {
        inventory->OnPlayerHitted.Unsubscribe(shakeToken_);
        inventory->OnBlink.Unsubscribe(blinkToken_);
    }
}

void CameraShake::Blink(bool on) {
    if (engine::Component* hit = _hit.get()) hit->SetEnabled(on);
}

void CameraShake::Shake() {
    auto* rect = GetComponent<engine::ui::RectTransform>();
    if (!rect) return;
    engine::tween::KillTweensOf(*rect);
    _isShaking = true;
    rect->anchoredPosition = _startPosition;
    engine::tween::ShakeAnchorPos(*rect, duration, strength, vibrato, rand, false, false).OnComplete([this] {
        _isShaking = false;
    });
}

}  // namespace game
