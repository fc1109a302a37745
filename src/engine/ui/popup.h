#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/animation/tween.h"
#include "engine/core/event.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"

namespace eng {

/// A window over the screen, made from content/ui/popups/NAME.json by
/// `Popups::Get`. The copy is awake but not enabled, so the opener can set it
/// up; `Show` enables it over a dimmed backdrop and springs it in (scale from
/// 0.8 with an overshoot, fading in). Hiding raises `OnHide`, takes no more
/// input, plays the way out, disables the popup (once), raises
/// `OnHideFinished`, runs the one continuation and destroys the popup. Hiding
/// twice is harmless, also from the popup's own enable step.
class Popup final : public Component {
public:
    static void Describe(Schema<Popup>& schema);

    /// What springs in; without one, every child but the backdrop does.
    Ref<RectTransform> panel;
    bool dim = true;
    Color dimColor{0.05f, 0.03f, 0.12f, 0.65f};
    /// A press on the dimmed backdrop hides the popup.
    bool hideOnBackdrop = false;
    /// The back action hides the popup when nothing listens to `OnBack`.
    bool hideOnBack = true;
    float showSeconds = 0.3f;
    float hideSeconds = 0.18f;

    Event<> OnShow;
    /// The spring-in has finished: the popup is on screen.
    Event<> OnShown;
    /// The hide event: hiding has begun.
    Event<> OnHide;
    Event<> OnHideFinished;
    Event<> OnBack;

    void Show();
    void Hide();
    /// Turns closing by a press on the backdrop on or off, also once the popup is shown.
    void SetHideOnBackdrop(bool hide);
    /// Replaces the continuation that runs after the hide-finished listeners;
    /// it receives the popup's object.
    void SetOnHideFinished(std::function<void(SceneObject&)> continuation) { continuation_ = std::move(continuation); }

    bool IsShown() const { return state_ == State::Showing || state_ == State::Shown; }
    bool IsHiding() const { return state_ == State::Hiding; }
    bool Animating() const { return state_ == State::Showing || state_ == State::Hiding; }
    /// For routines: `co_await popup.UntilShown();`
    Until UntilShown() const;
    void HandleBack();

    /// Called by `Popups::Get`: every component waits, disabled, for `Show`.
    void Hold();
    /// A dimming popup opened over this one fades this one's panel out, so that
    /// no ribbon or close button of it shows round the new one; it fades back
    /// as the one over it goes.
    void SetCovered(bool covered);

private:
    enum class State { Held, Showing, Shown, Hiding, Gone };
    void EnsureBackdrop();
    /// The topmost other open popup comes back from under this one.
    void UncoverTop();
    void CloseByBackdrop();
    void ApplyLook(float scale, float alpha);
    /// Scales the springing parts to `scale` of their rest size and fades to `alpha`.
    Sequence Animate(float scale, float alpha, float seconds, Ease ease);
    void Finish();
    float Alpha() const;
    void SetAlpha(float alpha);

    State state_ = State::Held;
    Sequence animation_;
    std::function<void(SceneObject&)> continuation_;
    std::vector<std::pair<Ref<Component>, bool>> held_;
    std::vector<std::pair<Ref<SceneObject>, Vec3>> springing_;
    Ref<SceneObject> backdrop_;
    Subscription backdropClick_;
    bool covered_ = false;
    Tween coverFade_;
};

/// Opens popups by name from a layout file: `{"method": "Open", "arg": "Settings"}`.
class PopupLauncher final : public Component {
public:
    static void Describe(Schema<PopupLauncher>& schema);
    void Open(std::string name);
};

/// Popups by name, and the ones that are open.
class Popups final {
public:
    /// A fresh copy of content/ui/popups/NAME.json on the popup canvas, not yet
    /// shown. Throws `ContentError` when there is no such popup.
    static Popup& Get(std::string_view name);
    /// The newest popup that is open and not hiding, or null.
    static Popup* Top();
    /// Open popups, oldest first.
    static std::vector<Popup*> Open();
    /// An open popup comes over those opened after it: drawn last and taken for the
    /// newest, so the back key goes to it.
    static void Raise(Popup& popup);
    static bool AnyAnimating();
    /// The screen canvas that popups go on, above the scene's own.
    static SceneObject& Layer();

private:
    friend class Popup;
    static void Opened(Popup& popup);
    static void Closed(Popup& popup);
};

}  // namespace eng
