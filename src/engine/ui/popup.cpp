/*
 * Takes popups from a template copy through showing and hiding to destruction, and keeps a shared
 * list of the open ones. Popups::Get builds the copy under an inactive object, lets Hold record
 * and disable its components, then moves it to the popup layer. Show puts the recorded flags back
 * and starts the entry animation; Hide plays the exit and ends in Finish, which takes the popup
 * off the list, runs the callbacks and destroys the object. The state makes a repeated Show or
 * Hide return early.
 */
#include "engine/ui/popup.h"

#include <algorithm>

#include "engine/scene/runtime.h"
#include "engine/scene/templates.h"
#include "engine/ui/canvas.h"
#include "engine/ui/widgets/button.h"
#include "engine/ui/widgets/image.h"

namespace eng {

namespace {

const bool registered = RegisterClasses<Popup, PopupLauncher>();

constexpr float HiddenScale = 0.8f;
constexpr int LayerOrder = 100;
constexpr float CoverSeconds = 0.15f;

// Kept oldest first. An entry can go null when its popup is destroyed, so readers go through
// Popups::Open, which prunes those.
std::vector<Ref<Popup>>& OpenList() {
    static std::vector<Ref<Popup>> open;
    return open;
}

Ref<SceneObject>& LayerObject() {
    static Ref<SceneObject> layer;
    return layer;
}

// Kept inactive so that a fresh copy does not wake before Hold has disabled its components.
SceneObject& HoldingArea() {
    SceneObject& layer = Popups::Layer();
    if (SceneObject* held = layer.Find("Held")) return *held;
    SceneObject& held = layer.OwnerScene().CreateObject("Held", &layer);
    held.SetActive(false);
    RectOf(held).Stretch();
    return held;
}

}  // namespace

void Popup::Describe(Schema<Popup>& schema) {
    schema.Field("panel", &Popup::panel)
        .Field("dim", &Popup::dim)
        .Field("dimColor", &Popup::dimColor)
        .Field("hideOnBackdrop", &Popup::hideOnBackdrop)
        .Field("hideOnBack", &Popup::hideOnBack)
        .Field("showSeconds", &Popup::showSeconds)
        .Field("hideSeconds", &Popup::hideSeconds)
        .Method("Show", &Popup::Show)
        .Method("Hide", &Popup::Hide);
}

// Must run just once per popup: a second call would record the components as disabled, and Show
// would then leave them so.
void Popup::Hold() {
    held_.clear();
    Object().ForEachInTree([&](SceneObject& object) {
        for (const auto& component : object.Components()) {
            held_.emplace_back(component.get(), component->Enabled());
            component->SetEnabled(false);
        }
    });
}

void Popup::Show() {
    if (state_ != State::Held) return;
    state_ = State::Showing;
    Object().SetAsLastSibling();
    // The backdrop has to exist before the loop below, which leaves it out of the parts that
    // spring. Being created after Hold, it is not among the held components either.
    EnsureBackdrop();
    springing_.clear();
    if (panel) {
        // The rest scale is noted before ApplyLook shrinks the part; later scales are multiples of
        // it.
        springing_.emplace_back(&panel->Object(), panel->Object().LocalScale());
    } else {
        for (std::size_t i = 0; i < Object().ChildCount(); ++i) {
            SceneObject& child = Object().Child(i);
            if (&child != backdrop_.Get()) springing_.emplace_back(&child, child.LocalScale());
        }
    }
    if (dim)
        for (Popup* below : Popups::Open())
            if (below != this) below->SetCovered(true);
    Popups::Opened(*this);
    // Applied before anything is enabled, so the parts come on already small and transparent.
    ApplyLook(HiddenScale, 0);
    // Enabling can call back into this popup, so the loop works on a local list. Each reference is
    // looked up in turn because an earlier component may have destroyed a later one.
    auto held = std::move(held_);
    held_.clear();
    // The popup itself first, so that a part that hides it while enabling finds it live.
    SetEnabled(true);
    for (auto& [component, enabled] : held)
        if (Component* target = component.Get(); target && target != this) target->SetEnabled(enabled);
    // If enabling a part hid the popup, the exit is already under way or done, and an entry
    // animation must not start over it.
    if (state_ != State::Showing) return;
    animation_ = Animate(1, 1, showSeconds, Ease::OutBack);
    animation_.OnComplete([this] {
        state_ = State::Shown;
        OnShown();
    });
    OnShow();
}

void Popup::Hide() {
    if (state_ == State::Hiding || state_ == State::Gone) return;
    bool wasShown = state_ != State::Held;
    state_ = State::Hiding;
    // The entry animation drives the same scale and alpha as the exit, so it is stopped first.
    animation_.Kill();
    OnHide();
    if (auto* group = Object().Get<CanvasGroup>()) group->interactable = false;
    if (wasShown && dim) UncoverTop();
    // Never shown: there is no way out to play and nothing to disable but the object.
    if (!wasShown) {
        // Finishes within this call, so the callbacks have run by the time Hide returns.
        Finish();
        return;
    }
    animation_ = Animate(HiddenScale, 0, hideSeconds, Ease::InQuad);
    animation_.OnComplete([this] { Finish(); });
}

// The fade takes 60% of the time and the scaling all of it: a 0.3 second entry is fully opaque
// after 0.18 seconds. A part resting at scale 2 is 1.6 when the factor is 0.8.
Sequence Popup::Animate(float scale, float alpha, float seconds, Ease ease) {
    Sequence sequence = MakeSequence(this);
    sequence.Append(TweenTo<float>(
        this, [this] { return Alpha(); }, [this](float value) { SetAlpha(value); }, alpha, seconds * 0.6f));
    for (auto& [object, rest] : springing_)
        if (SceneObject* target = object.Get()) sequence.Join(ScaleTo(*target, rest * scale, seconds).SetEase(ease));
    return sequence;
}

float Popup::Alpha() const {
    auto* group = Object().Get<CanvasGroup>();
    return group ? group->alpha : 1;
}

void Popup::SetAlpha(float alpha) {
    if (auto* group = Object().Get<CanvasGroup>()) group->alpha = alpha;
}

// The wait ends as soon as the popup leaves the held state, which is when Show begins, not when
// OnShown is raised. It also ends if the popup is destroyed, which is why it captures a reference
// and not this.
Until Popup::UntilShown() const {
    Ref<Popup> self(const_cast<Popup*>(this));
    return Until{[self] { return !self || self->state_ != State::Held; }};
}

void Popup::HandleBack() {
    if (OnBack.HasSubscribers())
        OnBack();
    else if (hideOnBack)
        Hide();
}

// Only the panel fades, through a CanvasGroup added on demand; a popup without a panel is left as
// it is.
void Popup::SetCovered(bool covered) {
    if (covered_ == covered || !panel) return;
    covered_ = covered;
    SceneObject& shown = panel->Object();
    auto* group = shown.Get<CanvasGroup>();
    if (!group) group = &shown.Add<CanvasGroup>();
    // Stops a fade still running the other way, so that two tweens do not write the same alpha.
    coverFade_.Kill();
    Ref<CanvasGroup> target(group);
    coverFade_ = TweenTo<float>(
        this, [target] { return target ? target->alpha : 0.f; },
        [target](float value) {
            if (target) target->alpha = value;
        },
        covered ? 0.f : 1.f, CoverSeconds);
}

// Searches from the newest and skips popups already hiding. With A, B and C opened in that order,
// hiding C brings back B and leaves A covered.
void Popup::UncoverTop() {
    auto open = Popups::Open();
    for (auto it = open.rbegin(); it != open.rend(); ++it)
        if (*it != this && (*it)->IsShown()) {
            (*it)->SetCovered(false);
            return;
        }
}

void Popup::EnsureBackdrop() {
    if (!dim || backdrop_) return;
    SceneObject& backdrop = Object().OwnerScene().CreateObject("Backdrop", &Object());
    // First among its siblings, so it is drawn behind the popup's other children.
    backdrop.SetSiblingIndex(0);
    RectOf(backdrop).Stretch();
    Image& image = backdrop.Add<Image>();
    image.color = dimColor;
    backdrop_ = &backdrop;
    if (hideOnBackdrop) CloseByBackdrop();
}

void Popup::SetHideOnBackdrop(bool hide) {
    hideOnBackdrop = hide;
    if (hide && backdrop_) CloseByBackdrop();
}

// An existing Button means the click is already wired, so repeated calls do not subscribe twice.
// The button stays when closing is turned off later; the handler checks the flag at each press.
void Popup::CloseByBackdrop() {
    SceneObject* backdrop = backdrop_.Get();
    if (!backdrop || backdrop->Get<Button>()) return;
    Button& button = backdrop->Add<Button>();
    button.pressedScale = 1;
    button.pressedOffset = {0, 0};
    backdropClick_ = button.OnClick.Subscribe([this] {
        if (hideOnBackdrop) Hide();
    });
}

void Popup::ApplyLook(float scale, float alpha) {
    for (auto& [object, rest] : springing_)
        if (SceneObject* target = object.Get()) target->SetLocalScale(rest * scale);
    SetAlpha(alpha);
}

// The popup leaves the open list before the callbacks, so one that asks for the top popup will not
// get this one. Destruction comes last because the continuation still receives the object.
void Popup::Finish() {
    state_ = State::Gone;
    Popups::Closed(*this);
    Object().SetActive(false);
    OnHideFinished();
    // Moved out and cleared before the call, so the stored continuation cannot run a second time.
    if (auto next = std::move(continuation_)) {
        continuation_ = nullptr;
        next(Object());
    }
    Destroy(Object());
}

void PopupLauncher::Describe(Schema<PopupLauncher>& schema) { schema.Method("Open", &PopupLauncher::Open); }

void PopupLauncher::Open(std::string name) { Popups::Get(name).Show(); }

// ---- Popups ------------------------------------------------------------------------

SceneObject& Popups::Layer() {
    Ref<SceneObject>& layer = LayerObject();
    // A layer from another scene, or one being destroyed, is not reused; a new one is made in the
    // active scene.
    if (SceneObject* live = layer.Get(); live && !live->IsDestroying() && &live->OwnerScene() == &Runtime::Active())
        return *live;
    SceneObject& made = Runtime::Active().CreateObject("Popups");
    RectOf(made).Stretch();
    made.Add<Canvas>().sortingOrder = LayerOrder;
    layer = &made;
    return made;
}

Popup& Popups::Get(std::string_view name) {
    SceneObject& source = Templates::Get("ui/popups/" + std::string(name));
    SceneObject& copy = Instantiate(source, &HoldingArea());
    copy.SetName(std::string(name));
    Popup* popup = copy.Get<Popup>();
    // Missing components are added before Hold, so that it records and disables them too. Fading
    // and blocking input both rely on the CanvasGroup.
    if (!popup) popup = &copy.Add<Popup>();
    if (!copy.Get<CanvasGroup>()) copy.Add<CanvasGroup>();
    popup->Hold();
    // Moving out of the holding area wakes the copy; its components stay disabled.
    copy.SetParent(&Layer(), false);
    return *popup;
}

Popup* Popups::Top() {
    auto open = Open();
    for (auto it = open.rbegin(); it != open.rend(); ++it)
        if ((*it)->IsShown()) return *it;
    return nullptr;
}

// Returns a separate list, so a caller can go through it while popups are added to or removed from
// the shared one.
std::vector<Popup*> Popups::Open() {
    auto& open = OpenList();
    std::erase_if(open, [](const Ref<Popup>& popup) { return !popup; });
    std::vector<Popup*> live;
    for (const Ref<Popup>& popup : open) live.push_back(popup.Get());
    return live;
}

bool Popups::AnyAnimating() {
    auto open = Open();
    return std::any_of(open.begin(), open.end(), [](const Popup* popup) { return popup->Animating(); });
}

void Popups::Raise(Popup& popup) {
    popup.Object().SetAsLastSibling();
    auto& open = OpenList();
    const Ref<Popup> raised(&popup);
    // A popup that is not open only changes its drawing order and is not added to the list.
    if (std::find(open.begin(), open.end(), raised) == open.end()) return;
    std::erase(open, raised);
    open.push_back(raised);
}

void Popups::Opened(Popup& popup) { OpenList().push_back(&popup); }
void Popups::Closed(Popup& popup) { std::erase(OpenList(), Ref<Popup>(&popup)); }

}  // namespace eng
