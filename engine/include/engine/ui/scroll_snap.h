// The scroll-snap panel view: panels (the content's children, in order) side by side, one viewport
// wide each; a swipe moves to the next or previous panel, a slow drag settles on the nearest one, and
// the arrows or code go to a panel by index. The view glides to its panel on unscaled time.
//
// The current panel is the one the view is going to; the panel-changed notification follows every
// change of it (a call, an arrow, the end of a swipe), with the new index.
#pragma once

#include "engine/core/event.h"
#include "engine/scene/event_list.h"
#include "engine/ui/event_data.h"
#include "engine/ui/rect_transform.h"

namespace engine {
class SceneCheckReport;
}

namespace engine::ui {

class Button;

class ScrollSnap : public Behaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
public:
    Ref<RectTransform> content;        // holds the panels; laid out by the view
    int startingPanel = 0;
    Ref<Button> previousButton;
    Ref<Button> nextButton;
    bool useSwipeGestures = true;
    float swipeVelocityThreshold = 200;  // canvas units per second that make a release a swipe
    float transitionSpeed = 7.5f;        // the gap to the panel shrinks by e^-transitionSpeed each second
    bool fitPanels = true;               // panels take the viewport's size when laid out
    // Calls set in the scene; a call with "arg": "$value" receives the new panel index (an int).
    EventList onPanelChanged;
    Event<int> panelChanged;             // for code: raised after onPanelChanged

    int currentPanel() const { return current_; }
    int panelCount() const;
    // Goes to the panel (clamped to the panels there are); notifies when the current panel changes.
    void GoToPanel(int index);
    void NextPanel();
    void PreviousPanel();
    // Removes the panel at index from the view and destroys it; later panels move up one place.
    void RemovePanel(int index);
    void SetUseSwipeGestures(bool on) { useSwipeGestures = on; }
    // Places the panels and the view at once (after changing the panels or the view's size).
    void Layout();

    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;

    static void Describe(TypeBuilder<ScrollSnap>& t);
    static void CheckAuthoring(const ScrollSnap& view, SceneCheckReport& report);

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    float PageWidth() const;
    float PositionOf(int panel) const { return -float(panel) * PageWidth(); }
    void SetCurrent(int panel);
    Vec2 Local(Vec2 screen) const;

    int current_ = 0;
    bool laidOut_ = false;
    bool dragging_ = false;
    float dragStartX_ = 0, contentStartX_ = 0;
    float lastX_ = 0, speed_ = 0;
    int prevToken_ = 0, nextToken_ = 0;
    Ref<Button> prevBound_, nextBound_;
};

}  // namespace engine::ui
