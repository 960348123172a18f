// Drop-downs: the chosen index, its caption, the change notification and the open list.
#include "engine/ui/dropdown.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/toggle.h"

namespace engine::ui {

// On each item of an open list: cancel there closes the list.
class DropdownItem : public Behaviour, public ICancelHandler {
public:
    // A handle rather than a pointer, since the drop-down may be destroyed before the item.
    Ref<Dropdown> owner;
    void OnCancel(BaseEventData&) override {
        if (Dropdown* d = owner.get()) {
            d->Hide();
            d->Select();
        }
    }
};

int Dropdown::Clamp(int index) const {
    // Needed before std::clamp, whose result is undefined when the upper bound, here -1, lies
    // below the lower.
    if (options.empty()) return 0;
    return std::clamp(index, 0, int(options.size()) - 1);
}

// Clamps on reading too, because options can shrink without value_ being touched: a stored 4 with
// three options reads as 2.
int Dropdown::value() const { return Clamp(value_); }

void Dropdown::Set(int index, bool notify) {
    const int next = Clamp(index);
    // Setting the index already stored does nothing, so choosing the current option again notifies
    // nobody.
    if (next == value_) return;
    value_ = next;
    RefreshShownValue();
    if (!notify) return;
    // A listener of the first event may destroy the drop-down; the handle tells whether the second
    // can still be raised.
    Ref<Dropdown> self = this;
    onValueChanged.Invoke(EventArg(next));
    if (self) valueChanged.Invoke(next);
}

void Dropdown::SetValue(int index) { Set(index, true); }
void Dropdown::SetValueWithoutNotify(int index) { Set(index, false); }

const std::string& Dropdown::selectedText() const {
    // Static because the function returns a reference, which must outlive the call.
    static const std::string none;
    return options.empty() ? none : options[size_t(value())];
}

void Dropdown::RefreshShownValue() {
    if (Text* caption = captionText.get()) caption->text = selectedText();
}

void Dropdown::AddOptions(const std::vector<std::string>& more) {
    options.insert(options.end(), more.begin(), more.end());
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    options.clear();
    // Resets the index directly, so clearing the options raises no change event.
    value_ = 0;
    RefreshShownValue();
}

bool Dropdown::expanded() const { return list_.get() != nullptr; }
GameObject* Dropdown::list() const { return list_.get(); }

void Dropdown::Show() {
    // Refusing an empty list also guarantees that items_[value()] exists when the selection is set
    // at the end.
    if (expanded() || !IsInteractable() || options.empty()) return;
    RectTransform* templ = listTemplate.get();
    if (!templ) {
        if (!warned_) LogWarning(Str("Drop-down \"", gameObject().path(), "\" has no list template to open"));
        // Limits this warning to one per drop-down, however often it is pressed.
        warned_ = true;
        return;
    }
    GameObject& source = templ->gameObject();
    // The copy goes beside the template, which itself stays unchanged for the next opening.
    GameObject* list = Instantiate(source, source.transform().parent());
    list->SetName(source.name() + " (open)");
    auto* firstItem = list->GetComponentInChildren<Toggle>(true);
    if (!firstItem) {
        LogWarning(Str("Drop-down \"", gameObject().path(), "\": its list template holds no toggle to repeat"));
        Destroy(list);
        return;
    }
    list->SetActive(true);
    // Stored only once a toggle was found, so a failed opening leaves expanded() false.
    list_ = list;
    items_.clear();
    GameObject& item = firstItem->gameObject();
    Transform* content = item.transform().parent();
    auto* itemRect = item.GetComponent<RectTransform>();
    const Vec2 start = itemRect ? itemRect->anchoredPosition : Vec2(0);
    const float step = itemRect ? itemRect->size().y : 20.0f;
    for (size_t i = 0; i < options.size(); ++i) {
        GameObject* copy = i == 0 ? &item : Instantiate(item, content);
        copy->SetName("Item " + std::to_string(i) + ": " + options[i]);
        // Rows run downwards from the first item's place: with a step of 20, option 3 sits 60
        // below it.
        if (auto* rt = copy->GetComponent<RectTransform>()) rt->anchoredPosition = start - Vec2(0, step * float(i));
        if (Text* label = copy->GetComponentInChildren<Text>(true)) label->text = options[i];
        auto* toggle = copy->GetComponent<Toggle>();
        toggle->group = nullptr;
        // Marks the current option without notifying; a notification would count as a choice and
        // close the list.
        toggle->SetIsOnWithoutNotify(int(i) == value());
        copy->AddComponent<DropdownItem>()->owner = this;
        const int index = int(i);
        // The toggle's new state is ignored: switching the marked item off chooses it just as
        // well. The index is captured by value because the loop moves on.
        toggle->valueChanged.Subscribe([self = Ref<Dropdown>(this), index](bool) {
            if (Dropdown* d = self.get()) d->Choose(index);
        });
        items_.push_back(toggle);
    }
    if (content)
        if (auto* c = content->gameObject().GetComponent<RectTransform>(); c && itemRect)
            c->SetSize(Vec2(c->size().x, step * float(options.size())));
    // Up and down walk the items.
    for (size_t i = 0; i < items_.size(); ++i) {
        // A second loop, because each item links to the next one, which must exist by then. The
        // first and last items get an empty handle at their open side.
        Navigation& n = items_[i]->navigation;
        n.mode = NavigationMode::Explicit;
        n.selectOnUp = i > 0 ? Ref<Selectable>(items_[i - 1].get()) : Ref<Selectable>();
        n.selectOnDown = i + 1 < items_.size() ? Ref<Selectable>(items_[i + 1].get()) : Ref<Selectable>();
        n.selectOnLeft = n.selectOnRight = nullptr;
    }
    // Moves the selection into the list, to the current option, so that up and down start from
    // there.
    if (EventSystem* es = EventSystem::current()) es->SetSelectedGameObject(&items_[size_t(value())]->gameObject());
}

void Dropdown::Hide() {
    if (GameObject* list = list_.get()) Destroy(list);
    // Cleared by hand so that expanded() is false at once, whenever the destruction takes effect.
    // Calling Hide on a closed list is harmless.
    list_ = nullptr;
    items_.clear();
}

void Dropdown::Choose(int index) {
    // Ignores a toggle that still reports after the list was closed.
    if (!expanded()) return;
    // Closing comes before the change event, so listeners find the list shut and may open it
    // again.
    Hide();
    SetValue(index);
    Select();
}

void Dropdown::OnPointerClick(PointerEventData& data) {
    if (data.button == PointerButton::Left) Show();
}
void Dropdown::OnSubmit(BaseEventData&) { Show(); }
void Dropdown::OnCancel(BaseEventData&) { Hide(); }

void Dropdown::Update() {
    Selectable::Update();
    if (!expanded()) return;
    // The selection went elsewhere (a press outside the list, code): the list closes.
    EventSystem* es = EventSystem::current();
    // No event system counts as no selection, which closes the list.
    GameObject* selected = es ? es->currentSelectedGameObject() : nullptr;
    const bool inList = selected && std::any_of(items_.begin(), items_.end(), [&](const Ref<Toggle>& t) {
                            return t.get() && &t->gameObject() == selected;
                        });
    // The drop-down itself may hold the selection without closing its list.
    if (!inList && selected != &gameObject()) Hide();
}

void Dropdown::OnDisable() {
    // The list hangs under the template's parent and Update does the closing otherwise, so a
    // disabled drop-down has to remove it here.
    Hide();
    Selectable::OnDisable();
}

void Dropdown::Awake() {
    // Brings a stored index into the range of the options, without a change event.
    value_ = Clamp(value_);
    RefreshShownValue();
}

void Dropdown::Describe(TypeBuilder<Dropdown>& t) {
    ENGINE_FIELD(t, options);
    ENGINE_FIELD(t, value_);
    ENGINE_FIELD(t, captionText);
    // Named by hand because template is a C++ keyword and cannot be the member's name.
    t.Field<&Dropdown::listTemplate>("template");
    ENGINE_FIELD(t, onValueChanged);
    ENGINE_METHOD(t, SetValue);
    ENGINE_METHOD(t, Show);
    ENGINE_METHOD(t, Hide);
}

}  // namespace engine::ui
