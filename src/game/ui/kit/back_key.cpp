#include "game/ui/kit/back_key.h"

#include <algorithm>
#include <vector>

#include "engine/ui/view.h"
#include "engine/ui/widgets/button.h"

namespace Drovenix::UI {

namespace {

const bool registered = RegisterClasses<BackKey>();

std::vector<Ref<BackKey>>& Shown() {
    // Outlives every run: the back key is the device's, over every screen, in
    // the order the buttons were shown.
    static std::vector<Ref<BackKey>> shown;
    return shown;
}

}  // namespace

void BackKey::Describe(Schema<BackKey>&) {}

void BackKey::OnEnable() {
    eng::View* view = GetInParent<eng::View>();
    if (!view) return;
    std::erase(Shown(), Ref<BackKey>(this));
    Shown().push_back(this);
    backKey = view->OnBack.Subscribe(this, &BackKey::Pressed);
}

void BackKey::OnDisable() {
    backKey = {};
    std::erase(Shown(), Ref<BackKey>(this));
}

void BackKey::Pressed() {
    // Every shown Back button of the view hears the key; the newest one answers.
    eng::View* view = GetInParent<eng::View>();
    auto& shown = Shown();
    std::erase_if(shown, [](const Ref<BackKey>& key) { return !key; });
    const auto newest = std::find_if(shown.rbegin(), shown.rend(),
                                     [view](const Ref<BackKey>& key) { return key->GetInParent<eng::View>() == view; });
    if (newest == shown.rend() || newest->Get() != this) return;
    eng::Button* button = Object().Get<eng::Button>();
    if (button && button->IsInteractable()) button->Press();
}

}  // namespace Drovenix::UI
