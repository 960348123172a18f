// A tab or panel button of the main menu: an underline and a font that show when it is selected (by
// the pointer with the keyboard and mouse, by navigation with anything else) or marked as the open tab.
#pragma once

#include <string>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/ui/button.h"
#include "engine/ui/event_data.h"
#include "engine/ui/graphic.h"
#include "game/input/ControllerVersion.h"

namespace game {

class MenuButton : public engine::Behaviour,
                   public engine::ui::ISelectHandler,
                   public engine::ui::IDeselectHandler,
                   public engine::ui::IPointerEnterHandler,
                   public engine::ui::IPointerExitHandler {
public:
    engine::Ref<engine::ui::Image> linea;  // underline
    engine::Ref<engine::ui::Text> testo;   // label (may be none: then only the underline is driven)
    engine::Ref<engine::ui::Button> button;
    std::string _selectedFont, _notSelectedFont;
    bool _isInitialized = false;

    bool IsSelected() const { return isSelected_; }
    bool IsForcedSelected() const { return isForcedSelected_; }

    // Fonts for the two states; an empty one falls back to the label's current font.
    void Initialize(const std::string& selectedFont, const std::string& notSelectedFont);
    // Gives this button the interface's selection.
    void Select();
    void ForceSelected(bool forced) { isForcedSelected_ = forced; }
    // Fades label and underline to c over d seconds, stopping their running colour fades.
    void Fade(const engine::Color& c, float d);
    void OnControllerChanged(ControllerVersion version);

    void OnSelect(engine::ui::BaseEventData& data) override;
    void OnDeselect(engine::ui::BaseEventData& data) override;
    void OnPointerEnter(engine::ui::PointerEventData& data) override;
    void OnPointerExit(engine::ui::PointerEventData& data) override;

    static void Describe(engine::TypeBuilder<MenuButton>& t);

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    bool isSelected_ = false;
    bool isForcedSelected_ = false;
    int controllerToken_ = 0;
};

// The last controller the player used (None when there is no controller manager).
ControllerVersion LastControllerVersion();

}  // namespace game
