#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.h"
#include "engine/scene/component.h"

namespace eng {

/// A screen of a menu that named view events switch to ("ToMain", "ToShop").
/// Views are created enabled, so their set-up runs, and hidden when the scene
/// starts unless `initial`. Showing one hides the other views of its group.
class View final : public Component {
public:
    static void Describe(Schema<View>& schema);

    /// The view events that show this view.
    std::vector<std::string> events;
    std::string group;
    bool initial = false;

    Event<> OnShow;
    Event<> OnHide;
    /// The back action while this is the current view; untaken, it goes on to `EventSystem::OnBack`.
    Event<> OnBack;

    bool Shown() const;
    void Show();
    void Hide();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    bool shownByEvent_ = false;
};

/// Raises view events from a layout file: `{"method": "Raise", "arg": "ToShop"}`.
class ViewEventSender final : public Component {
public:
    static void Describe(Schema<ViewEventSender>& schema);
    void Raise(std::string name);
};

/// An overlay that the back key closes before anything under it: a form drawn
/// over a view without being a popup of its own. While its object is shown, the
/// back key hides it, the newest shown first; popups still come before it.
class BackCloses final : public Component {
public:
    static void Describe(Schema<BackCloses>& schema);
    /// The newest shown overlay, or none.
    static BackCloses* Top();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

/// The view events.
class Views final {
public:
    /// Raised for every view event, after the views have switched.
    static inline Event<std::string_view> OnRaised;

    static void Raise(std::string_view name);
    /// The view shown last.
    static View* Current();
    static std::vector<View*> All();
};

}  // namespace eng
