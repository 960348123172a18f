// TriggerTextureSwitch: the set-up, entry and exit.
#include "game/world/TriggerTextureSwitch.h"

namespace game {

// Start settles which texture belongs outside and which inside, and the enter and exit callbacks
// then pass one of the two to Show. Start has to run before the first exit, since OriginalTexture
// is taken there. Objects are filtered by layer, not by tag.
void TriggerTextureSwitch::Start() {
    rend = GetComponent<engine::MeshRenderer>();
    engine::MeshRenderer* r = rend.get();
    engine::Material* m = r ? r->material() : nullptr;
    if (!m) {
        Missing("mesh renderer with a material on its object");
        return;
    }
    // The cast yields null when the main texture is not a Texture2D.
    OriginalTexture = std::dynamic_pointer_cast<engine::Texture2D>(m->mainTexture());
    if (SetSwitchTextureAsOriginal) {
        // With A on the material and B authored in SwitchTexture, the swap leaves B as
        // OriginalTexture, shown at once, and A for entry.
        std::swap(OriginalTexture, SwitchTexture);
        Show(OriginalTexture);
    }
}

void TriggerTextureSwitch::Show(const std::shared_ptr<engine::Texture2D>& texture) {
    engine::MeshRenderer* r = rend.get();
    if (engine::Material* m = r ? r->material() : nullptr) m->SetMainTexture(texture);
    else Missing("mesh renderer with a material on its object");
}

void TriggerTextureSwitch::OnTriggerEnter(engine::Collider& other) {
    if (other.gameObject().layer() == TriggerLayer) Show(SwitchTexture);
}

void TriggerTextureSwitch::OnTriggerExit(engine::Collider& other) {
    if (other.gameObject().layer() == TriggerLayer) Show(OriginalTexture);
}

void TriggerTextureSwitch::CheckAuthoring(const TriggerTextureSwitch&, engine::SceneCheckReport& report) {
    if (!report.gameObject().GetComponent<engine::MeshRenderer>()) report.Problem("", "needs a MeshRenderer on its object");
}

void TriggerTextureSwitch::Describe(engine::TypeBuilder<TriggerTextureSwitch>& t) {
    ENGINE_FIELD(t, TriggerLayer);
    ENGINE_FIELD(t, rend);
    ENGINE_FIELD(t, OriginalTexture);
    ENGINE_FIELD(t, SwitchTexture);
    ENGINE_FIELD(t, SetSwitchTextureAsOriginal);
}

}  // namespace game
