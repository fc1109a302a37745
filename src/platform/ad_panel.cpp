/*
 * Runs a timed panel and turns its outcome into one report to the ad service. Open hands the panel
 * its service and placement, Update counts the time down, and the countdown's end, Close and the
 * popup's OnHide all lead to Finish.
 */
#include "platform/ad_panel.h"

#include <cmath>

#include "engine/core/class_info.h"
#include "engine/scene/runtime.h"
#include "engine/ui/popup.h"
#include "platform/ad_service.h"

namespace Platform {

namespace {
const bool registered = eng::RegisterClasses<AdPanel>();
}

void AdPanel::Open(LocalAdService& service, const std::string& placement) {
    eng::Popup& popup = eng::Popups::Get("AdPanel");
    AdPanel* panel = popup.Object().Get<AdPanel>();
    if (!panel) {
        service.Finish(placement, false);
        return;
    }
    panel->service = &service;
    panel->placement = placement;
    panel->left = panel->seconds;
    popup.OnHide.Add(panel, [panel] { panel->Finish(false); });
    popup.Show();
}

void AdPanel::Update() {
    if (finished || !service) return;
    left -= eng::Runtime::DeltaTime();
    if (eng::Text* label = countdown.Get())
        label->SetText(std::to_string(static_cast<int>(std::ceil(std::max(left, 0.f)))));
    if (left <= 0) Finish(true);
}

void AdPanel::Close() { Finish(false); }

void AdPanel::Finish(bool toEnd) {
    if (finished) return;
    // Set before anything is reported or hidden, because Hide can come back here through OnHide
    // with false. That second call stops at the guard above, so a watched video is not closed
    // twice.
    finished = true;
    // The reward is reported while the panel is still up.
    if (service) service->Finish(placement, toEnd);
    if (eng::Popup* popup = Object().Get<eng::Popup>()) popup->Hide();
}

void AdPanel::Describe(eng::Schema<AdPanel>& schema) {
    schema.Field("countdown", &AdPanel::countdown).Field("seconds", &AdPanel::seconds).Method("Close", &AdPanel::Close);
}

}  // namespace Platform
