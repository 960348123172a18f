// The screen-fade overlay "CameraFade": one per scene, made on first use, fading on game time.
#include "engine/render/camera_fade.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {
// Holds one overlay colour and changes it over time through a routine. The static calls find or
// create the active scene's overlay object, stop its running fade and set a colour or start Fade,
// which then updates color_ frame by frame. Separately, enabled overlays register themselves in a
// list that allFades exposes.
std::vector<CameraFade*>& Fades() {
    static std::vector<CameraFade*> fades;
    return fades;
}
}  // namespace

// Looks only at the active scene's root objects and skips one awaiting destruction, so Instance
// does not hand out an overlay about to vanish.
CameraFade* CameraFade::Existing() {
    Scene& active = SceneManager::GetActiveScene();
    for (GameObject* root : active.rootObjects())
        if (root->name() == kObjectName && !root->pendingDestroy())
            if (auto* f = root->GetComponent<CameraFade>()) return f;
    return nullptr;
}

CameraFade& CameraFade::Instance() {
    if (CameraFade* f = Existing()) return *f;
    GameObject* go = CreateGameObject(kObjectName);
    return *go->AddComponent<CameraFade>();
}

void CameraFade::SetScreenOverlayColor(const Color& c) {
    CameraFade& f = Instance();
    if (f.routine_) f.StopRoutine(f.routine_);
    f.routine_ = {};
    f.fading_ = false;
    f.color_ = c;
}

void CameraFade::StartAlphaFade(const Color& color, bool isFadeIn, float duration, float delay, std::function<void()> onDone) {
    CameraFade& f = Instance();
    if (f.routine_) f.StopRoutine(f.routine_);
    Color clear(color.r, color.g, color.b, 0);
    // A fade in uncovers the picture: the overlay goes from the colour to the same colour at alpha
    // 0. Setting color_ here makes it cover the picture during the delay too.
    Color from = isFadeIn ? color : clear;
    Color to = isFadeIn ? clear : color;
    f.color_ = from;
    f.fading_ = true;
    f.routine_ = f.StartRoutine(f.Fade(from, to, duration, delay, std::move(onDone)));
}

// Colours and callback are taken by value because the coroutine outlives the call that started it.
Routine CameraFade::Fade(Color from, Color to, float duration, float delay, std::function<void()> onDone) {
    if (delay > 0) co_await WaitForSeconds(delay);
    float t = 0;
    // A duration of zero skips the loop, and with it the division, going straight to the end
    // colour. From alpha 1 to 0 over 2 seconds, t = 0.5 gives 0.75.
    while (t < duration) {
        color_ = math::Lerp(from, to, t / duration);
        co_await NextFrame();
        t += Time::DeltaTime();
    }
    color_ = to;
    fading_ = false;
    // Cleared before the callback, so that onDone can start another fade without its state being
    // overwritten here.
    routine_ = {};
    if (onDone) onDone();
}

const std::vector<CameraFade*>& CameraFade::allFades() { return Fades(); }
CameraFade::~CameraFade() { std::erase(Fades(), this); }
void CameraFade::OnEnable() {
    if (std::find(Fades().begin(), Fades().end(), this) == Fades().end()) Fades().push_back(this);
}
void CameraFade::OnDisable() { std::erase(Fades(), this); }

}  // namespace engine
