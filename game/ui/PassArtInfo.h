// One gallery thumbnail, named like the art item whose image it shows. Locked (its name is not among
// the save record's unlocked items, read once at start), it shows the shared locked sprite half
// transparent and hides its caption. Selecting it pulses its picture and shows it in the gallery.
#pragma once

#include "engine/scene/component.h"
#include "engine/tween/tween.h"
#include "engine/ui/event_data.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace game {

class PassArtInfo : public engine::Behaviour,
                    public engine::ui::ISelectHandler,
                    public engine::ui::IDeselectHandler,
                    public engine::ui::IPointerEnterHandler,
                    public engine::ui::IPointerExitHandler {
public:
    static constexpr float SCALE = 1.12f;  // hover scale

    engine::Ref<engine::ui::Image> _image;       // the first image under the thumbnail
    engine::Ref<engine::ui::RectTransform> _rt;  // that image's rectangle
    bool visible = false;

    bool IsUnlocked() const { return isUnlocked_; }

    void OnSelect(engine::ui::BaseEventData& data) override;
    void OnDeselect(engine::ui::BaseEventData& data) override;
    void OnPointerEnter(engine::ui::PointerEventData& data) override;
    void OnPointerExit(engine::ui::PointerEventData& data) override;

    static void Describe(engine::TypeBuilder<PassArtInfo>& t) { ENGINE_FIELD(t, visible); }
    // A thumbnail needs a picture under it to show.
    static void CheckAuthoring(const PassArtInfo& p, engine::SceneCheckReport& report);

protected:
    void Awake() override;
    void Start() override;

private:
    void SetPictureScale(float s);
    bool isUnlocked_ = false;
    std::string sprite_;  // the picture's own sprite, taken before it may be covered by the locked one
    engine::tween::Tween pulse_;
};

}  // namespace game
