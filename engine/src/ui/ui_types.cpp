// The interface's component types, made known to scene files (bases before the types that extend them).
#include "src/register_types.h"

#include "engine/scene/type.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/event_system.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/scroll_snap.h"
#include "engine/ui/scrollbar.h"
#include "engine/ui/slider.h"
#include "engine/ui/standalone_input_module.h"
#include "engine/ui/toggle.h"

namespace engine {

// Registers the interface's component types in one pass, plain ones by name and derived ones
// together with their base. Graphic must come before Image, Text and RawImage, and Selectable
// before the controls built on it, so that a base is already known when a type refers to it.
void RegisterUiTypes() {
    using namespace ui;
    ENGINE_REGISTER(RectTransform);
    ENGINE_REGISTER(Canvas);
    ENGINE_REGISTER(CanvasScaler);
    ENGINE_REGISTER(CanvasGroup);
    ENGINE_REGISTER(Graphic);
    ENGINE_REGISTER_DERIVED(Image, Graphic);
    ENGINE_REGISTER_DERIVED(Text, Graphic);
    ENGINE_REGISTER_DERIVED(RawImage, Graphic);
    // Base of the five controls that follow; a new control deriving from it belongs below this
    // line.
    ENGINE_REGISTER(Selectable);
    ENGINE_REGISTER_DERIVED(Button, Selectable);
    ENGINE_REGISTER_DERIVED(Slider, Selectable);
    ENGINE_REGISTER_DERIVED(Dropdown, Selectable);
    ENGINE_REGISTER_DERIVED(Toggle, Selectable);
    ENGINE_REGISTER_DERIVED(Scrollbar, Selectable);
    // Not a Selectable: it only coordinates toggles, so it is registered without a base.
    ENGINE_REGISTER(ToggleGroup);
    ENGINE_REGISTER(RectMask2D);
    ENGINE_REGISTER(ScrollRect);
    ENGINE_REGISTER(ScrollSnap);
    ENGINE_REGISTER(EventTrigger);
    ENGINE_REGISTER(EventSystem);
    ENGINE_REGISTER(StandaloneInputModule);
}

}  // namespace engine
