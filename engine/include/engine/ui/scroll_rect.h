// Scroll views: a content rectangle moved inside a viewport by dragging, the wheel, scroll bars or
// code. Released with speed it glides on (inertia, slowing by decelerationRate per second); pulled past
// its ends it stretches and springs back (Elastic), or stops there (Clamped). Runs on unscaled time.
//
// Normalised positions: 0 shows the content's left / bottom end, 1 its right / top end. Values outside
// 0..1 are allowed and, with Elastic movement, spring back.
#pragma once

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/scene/event_list.h"
#include "engine/ui/event_data.h"
#include "engine/ui/rect_transform.h"

namespace engine {
class SceneCheckReport;
}

namespace engine::ui {

class Scrollbar;

enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };

class ScrollRect : public Behaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;           // null: this object's rectangle
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;               // seconds the spring back takes, roughly
    bool inertia = true;
    float decelerationRate = 0.135f;       // the speed left after one second
    float scrollSensitivity = 1;           // canvas units per wheel step
    Ref<Scrollbar> horizontalScrollbar;
    Ref<Scrollbar> verticalScrollbar;
    EventList onValueChanged;              // calls set in the scene, without an argument
    Event<Vec2> valueChanged;              // for code: the normalised position

    Vec2 normalizedPosition() const { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
    float horizontalNormalizedPosition() const { return NormalizedPosition(0); }
    float verticalNormalizedPosition() const { return NormalizedPosition(1); }
    void SetNormalizedPosition(Vec2 p);
    void SetHorizontalNormalizedPosition(float v) { SetNormalizedPosition(v, 0); }
    void SetVerticalNormalizedPosition(float v) { SetNormalizedPosition(v, 1); }
    Vec2 velocity() const { return velocity_; }
    void SetVelocity(Vec2 v) { velocity_ = v; }
    void StopMovement() { velocity_ = Vec2(0); }
    bool dragging() const { return dragging_; }

    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;
    void OnScroll(PointerEventData& data) override;

    static void Describe(TypeBuilder<ScrollRect>& t);
    static void CheckAuthoring(const ScrollRect& view, SceneCheckReport& report);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    struct Bounds2 {
        Vec2 min{0, 0}, max{0, 0};
        Vec2 size() const { return max - min; }
        friend bool operator==(const Bounds2&, const Bounds2&) = default;
    };
    RectTransform* View() const;
    void UpdateBounds(Bounds2& view, Bounds2& contentBounds) const;
    Vec2 CalculateOffset(const Bounds2& view, const Bounds2& contentBounds, Vec2 delta) const;
    float NormalizedPosition(int axis) const;
    void SetNormalizedPosition(float value, int axis);
    void SetContentPosition(Vec2 p);
    void UpdateScrollbars(const Bounds2& view, const Bounds2& contentBounds, Vec2 offset);
    void Notify();

    Vec2 velocity_{0, 0};
    bool dragging_ = false;
    bool scrolling_ = false;
    Vec2 pointerStart_{0, 0};
    Vec2 contentStart_{0, 0};
    Vec2 prevPosition_{0, 0};
    Bounds2 prevView_, prevContent_;
    bool hasPrev_ = false;
    int hToken_ = 0, vToken_ = 0;
    Ref<Scrollbar> hBound_, vBound_;
};

}  // namespace engine::ui
