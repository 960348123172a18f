// Canvas groups and what nested groups make of an object.
#include "engine/ui/canvas_group.h"

#include "engine/scene/game_object.h"

namespace engine::ui {
namespace {

// Calls fn for each enabled group on obj and its ancestors, nearest first, stopping after the object
// whose group ignores its parents. fn returns false to stop early.
template <class F>
void ForEachGroup(const GameObject& obj, F&& fn) {
    for (const Transform* t = &obj.transform(); t; t = t->parent()) {
        bool stop = false;
        for (auto& c : t->gameObject().components()) {
            auto* g = ComponentCast<CanvasGroup>(c.get());
            if (!g || !g->alive() || !g->enabled()) continue;
            if (!fn(*g)) return;
            stop = stop || g->ignoreParentGroups;
        }
        if (stop) return;
    }
}

}  // namespace

float GroupAlpha(const GameObject& obj) {
    float a = 1.0f;
    ForEachGroup(obj, [&](const CanvasGroup& g) {
        a *= math::Clamp01(g.alpha);
        return true;
    });
    return a;
}

bool GroupsAllowInteraction(const GameObject& obj) {
    bool ok = true;
    ForEachGroup(obj, [&](const CanvasGroup& g) {
        ok = g.interactable;
        return ok;
    });
    return ok;
}

bool GroupsBlockRaycasts(const GameObject& obj) {
    bool ok = true;
    ForEachGroup(obj, [&](const CanvasGroup& g) {
        ok = g.blocksRaycasts;
        return ok;
    });
    return ok;
}

void CanvasGroup::SetAlpha(float a) { alpha = math::Clamp01(a); }
float CanvasGroup::effectiveAlpha() const { return GroupAlpha(gameObject()); }
bool CanvasGroup::effectiveInteractable() const { return GroupsAllowInteraction(gameObject()); }
bool CanvasGroup::effectiveBlocksRaycasts() const { return GroupsBlockRaycasts(gameObject()); }

void CanvasGroup::Describe(TypeBuilder<CanvasGroup>& t) {
    ENGINE_FIELD(t, alpha);
    ENGINE_FIELD(t, interactable);
    ENGINE_FIELD(t, blocksRaycasts);
    ENGINE_FIELD(t, ignoreParentGroups);
}

}  // namespace engine::ui
