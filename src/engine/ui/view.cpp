/*
 * Switches menu views by named events and keeps the order of the overlays that the back key
 * closes. Views join a shared registry in Awake and leave it in OnDestroy; Raise searches it for
 * listeners, and Show hides the rest of the group before making its view current. Overlays follow
 * their objects' enabling and disabling in a list of their own.
 */
#include "engine/ui/view.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/scene/scene_object.h"

namespace eng {

namespace {

const bool registered = RegisterClasses<View, ViewEventSender, BackCloses>();

std::vector<Ref<View>>& Registry() {
    static std::vector<Ref<View>> views;
    return views;
}

std::vector<Ref<BackCloses>>& ShownOverlays() {
    static std::vector<Ref<BackCloses>> shown;
    return shown;
}

Ref<View>& CurrentView() {
    static Ref<View> current;
    return current;
}

}  // namespace

void View::Describe(Schema<View>& schema) {
    schema.Field("events", &View::events)
        .Field("group", &View::group)
        .Field("initial", &View::initial)
        .Method("Show", &View::Show)
        .Method("Hide", &View::Hide);
}

void View::Awake() { Registry().push_back(this); }

void View::Start() {
    // The first initial view to start becomes current unless an event has already chosen one.
    // shownByEvent_ spares a view that was shown before its Start from being hidden again here.
    if (initial) {
        if (!CurrentView()) CurrentView() = this;
    } else if (!shownByEvent_) {
        Hide();
    }
}

void View::OnDestroy() { std::erase(Registry(), Ref<View>(this)); }

bool View::Shown() const { return Object().ActiveSelf(); }

void View::Show() {
    // All returns a separate list, so views created by an OnHide handler do not disturb this loop.
    // Views with no group set compare equal and hide each other too.
    for (View* other : Views::All())
        if (other != this && other->group == group && other->Shown()) other->Hide();
    shownByEvent_ = true;
    // Set before the early return, so showing a visible view makes it current without raising
    // OnShow again.
    CurrentView() = this;
    if (Shown()) return;
    Object().SetActive(true);
    OnShow();
}

void View::Hide() {
    if (CurrentView() == this) CurrentView().Reset();
    if (!Shown()) return;
    Object().SetActive(false);
    OnHide();
}

void BackCloses::Describe(Schema<BackCloses>&) {}

BackCloses* BackCloses::Top() {
    auto& shown = ShownOverlays();
    // Drops overlays whose objects are gone, so the last entry is a live one.
    std::erase_if(shown, [](const Ref<BackCloses>& overlay) { return !overlay; });
    return shown.empty() ? nullptr : shown.back().Get();
}

void BackCloses::OnEnable() {
    // Removing any earlier entry first avoids duplicates and moves a reshown overlay to the top.
    std::erase(ShownOverlays(), Ref<BackCloses>(this));
    ShownOverlays().push_back(this);
}

void BackCloses::OnDisable() { std::erase(ShownOverlays(), Ref<BackCloses>(this)); }

void ViewEventSender::Describe(Schema<ViewEventSender>& schema) { schema.Method("Raise", &ViewEventSender::Raise); }

void ViewEventSender::Raise(std::string name) { Views::Raise(name); }

void Views::Raise(std::string_view name) {
    bool taken = false;
    for (View* view : All()) {
        if (std::find(view->events.begin(), view->events.end(), name) == view->events.end()) continue;
        view->Show();
        taken = true;
    }
    // An event that no view takes is still legitimate if someone subscribes to OnRaised, so only a
    // wholly unheard one is logged.
    if (!taken && !OnRaised.HasSubscribers()) LogWarning("no view listens for \"{}\"", name);
    OnRaised(name);
}

View* Views::Current() { return CurrentView().Get(); }

std::vector<View*> Views::All() {
    auto& views = Registry();
    std::erase_if(views, [](const Ref<View>& view) { return !view; });
    std::vector<View*> live;
    for (const Ref<View>& view : views) live.push_back(view.Get());
    return live;
}

}  // namespace eng
