// The gallery: thumbnails in a vertical scroll view, a cursor on the selected one, its image in the
// full-size area. Selecting a thumbnail scrolls it into view (not with the keyboard and mouse);
// scrolling with the gamepad selects, once it stops, the first thumbnail within 100 units of where the
// view stands. The cursor is shown only on a thumbnail: back home, it is switched off.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "game/ui/PassArtInfo.h"

namespace game {

class GalleryController : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Image> _fullImage;
    engine::Ref<engine::ui::RectTransform> _cursor;
    engine::Ref<engine::ui::RectTransform> _content;
    engine::Ref<engine::ui::ScrollRect> _scroll;
    std::vector<engine::Ref<PassArtInfo>> _buttons;  // every thumbnail below, in hierarchy order
    engine::Ref<engine::ui::Text> _textCursor;
    bool _isScrolling = false;
    bool _wasScrolling = false;
    float _firstButtonPosY = 0, _lastButtonPosY = 0;

    // The scroll view's position per second of scrolling (a full scroll takes 2 s), and the band in
    // which a thumbnail is taken at the end of a scroll.
    static constexpr float kScrollRate = 0.5f;
    static constexpr float kPickBand = 100;

    // Called by a thumbnail taking the selection: sprite is its picture, or empty for a locked one.
    void ShowImage(const std::string& sprite, engine::ui::RectTransform* thumbnail);
    void HideImage();
    // One scroll step of this frame (held input calls it every frame).
    void Scroll(bool up);

    static void Describe(engine::TypeBuilder<GalleryController>& t);
    static void CheckAuthoring(const GalleryController& g, engine::SceneCheckReport& report);

protected:
    void Awake() override;
    void Start() override;
    void LateUpdate() override;

private:
    engine::Routine MeasureButtons();
};

}  // namespace game
