// Canvas groups: an alpha and interaction switches for a whole interface subtree, multiplied through
// nested groups.
#pragma once

#include "engine/scene/component.h"

namespace engine::ui {

class CanvasGroup : public Component {
public:
    float alpha = 1;               // 0..1 (values outside are clamped where read)
    bool interactable = true;      // the controls below accept input
    bool blocksRaycasts = true;    // the subtree catches the pointer
    bool ignoreParentGroups = false;  // the groups above have no effect on this subtree

    void SetAlpha(float a);
    // Through the enabled groups on this object and above (stopping after one that ignores its parents).
    float effectiveAlpha() const;
    bool effectiveInteractable() const;
    bool effectiveBlocksRaycasts() const;

    static void Describe(TypeBuilder<CanvasGroup>& t);
};

// What the groups at and above an object make of it: the product of their alphas, and whether all of them
// let it interact / catch the pointer. Disabled groups count for nothing.
float GroupAlpha(const GameObject& obj);
bool GroupsAllowInteraction(const GameObject& obj);
bool GroupsBlockRaycasts(const GameObject& obj);

}  // namespace engine::ui
