/*
 * Drives three displays for the beacon and harvest modes. BeaconLife and DroppableCounter are
 * moved by events of their zones and take their first state from a saved run if there is one,
 * while BeaconPartProgress works out its countdown from the game clock on each update. All fills
 * go through SetFill, which tolerates an unassigned image.
 */
#include "game/ui/run/hud/mode_bars.h"

#include <cmath>

#include "game/enemies/modes/beacon_zone.h"
#include "game/enemies/modes/drop_zone.h"
#include "game/run/game_time.h"
#include "game/run/run_context.h"
#include "game/run/tables/so_resume_gameplay_data.h"
#include "game/ui/kit/names.h"
#include "game/ui/run/run_kind.h"

namespace Drovenix::UI {

namespace {
const bool registered = RegisterClasses<BeaconLife, BeaconPartProgress, DroppableCounter>();

void SetFill(const Ref<Image>& image, float fill) {
    if (image) image->SetFillAmount(fill);
}
}  // namespace

void BeaconLife::Describe(Schema<BeaconLife>& schema) {
    schema.Field("bar", &BeaconLife::bar).Field("barFill", &BeaconLife::barFill);
}

void BeaconLife::Start() {
    // Outside the beacon mode, or without a zone, nothing is subscribed. The zone check also
    // covers the use of its Life stat below.
    if (RunKind::Mode(*this) != GameMode::Beacon || !BeaconZone::Instance()) return;
    listening += BeaconZone::OnBeaconPartCompleted.Subscribe(this, &BeaconLife::OnPartCompleted);
    listening += BeaconZone::Instance()->Life.OnStatUpdated.Subscribe(this, &BeaconLife::OnBeaconLifeUpdated);
    const Gameplay::SOResumeGameplayData* saved = Gameplay::RunContext::SnapshotOf(*this);
    // A resumed run with a beacon already complete gets no new completion event for it, so the bar
    // is shown here from the saved life.
    if (saved && saved->BeaconCompleted && !saved->BeaconDestroyed && bar) {
        bar->SetActive(true);
        const float max = saved->BeaconLife.MaxValue();
        SetFill(barFill, max > 0 ? saved->BeaconLife.Value() / max : 0);
    }
}

void BeaconLife::OnPartCompleted(int part) {
    // Earlier parts are ignored; the bar appears when the part number equals the full number of
    // parts.
    if (part != BeaconZone::MaxParts(*this) || !bar) return;
    bar->SetActive(true);
    SetFill(barFill, 1);
}

void BeaconLife::OnBeaconLifeUpdated(float value, float maxValue, float valueDelta, float) {
    SetFill(barFill, maxValue > 0 ? value / maxValue : 0);
    // Needs a gain that ends exactly at the maximum: going from 80 to 100 of 100 shows the bar,
    // while a hit from 100 to 90 just lowers the fill.
    if (value == maxValue && valueDelta > 0 && bar) bar->SetActive(true);
}

void BeaconPartProgress::Describe(Schema<BeaconPartProgress>& schema) {
    schema.Field("barFill", &BeaconPartProgress::barFill).Field("timer", &BeaconPartProgress::timer);
}

void BeaconPartProgress::Setup(float time) {
    SetFill(barFill, 1);
    lifetime = time;
    startTime = Gameplay::GameNow();
    // Set here too, so RemainingTime is right before the first Update.
    reaminingTime = time;
    if (timer) timer->SetText(std::to_string(static_cast<int>(time)));
}

void BeaconPartProgress::Update() {
    // Until the run has started, the bar and text keep what Setup gave them.
    if (!Gameplay::RunContext::StartedIn(*this)) return;
    // Derived from the start time rather than summed per frame. With a lifetime of 20, after 7.5
    // game seconds 12.5 are left: the fill is 0.625 and the text "12".
    reaminingTime = lifetime - (Gameplay::GameNow() - startTime);
    SetFill(barFill, lifetime > 0 ? reaminingTime / lifetime : 0);
    if (timer) timer->SetText(std::to_string(static_cast<int>(std::trunc(reaminingTime))));
}

void DroppableCounter::Describe(Schema<DroppableCounter>& schema) {
    schema.Field("icon", &DroppableCounter::icon).Field("counter", &DroppableCounter::counter);
}

void DroppableCounter::OnEnable() {
    dropped = DropZone::OnDropped.Subscribe(this, &DroppableCounter::OnDroppableDropped);
}

void DroppableCounter::OnDisable() { dropped.Reset(); }

void DroppableCounter::Start() {
    const DropZone* zone = DropZone::Instance();
    if (icon && zone && zone->DroppableIcon) icon->sprite = std::string(zone->DroppableIcon.Name());
    const Gameplay::SOResumeGameplayData* saved = Gameplay::RunContext::SnapshotOf(*this);
    Show(saved ? saved->HarvestCompletedDroppables : 0);
}

void DroppableCounter::OnDroppableDropped() {
    // Takes the total from the zone instead of counting drops, so it cannot drift from the zone's
    // own number.
    if (const DropZone* zone = DropZone::Instance()) Show(zone->CompletedDroppables());
}

void DroppableCounter::Show(int delivered) {
    const DropZone* zone = DropZone::Instance();
    if (!counter || !zone) return;
    counter->SetText(std::to_string(delivered) + "/" + std::to_string(zone->DroppablesToGet));
    // With a goal of 5, "4/5" is white and "5/5" is green, as is a count beyond the goal.
    counter->color = delivered >= zone->DroppablesToGet ? Color{0, 1, 0, 1} : Color::White();
}

}  // namespace Drovenix::UI
