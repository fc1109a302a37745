/*
 * Lays out the crash landing as one timeline in Start: Fly adds the ship's flight and its trail,
 * and timed callbacks trigger the impact, the wreck's smoke, the climb and the title. With the
 * default times the ship hits at 1.5 s, smoke rises from 2 s, the climb starts at 3.2 s and the
 * title comes at 4.5 s. Objects are checked before use, so one left unset drops only its own part.
 */
#include "game/ui/menu/intro/intro_sequence.h"

#include <glm/geometric.hpp>

namespace Drovenix::UI {

namespace {
const bool registered = RegisterClasses<IntroSequence>();
}

void IntroSequence::Describe(Schema<IntroSequence>& schema) {
    schema.Field("ship", &IntroSequence::ship)
        .Field("wreck", &IntroSequence::wreck)
        .Field("dust", &IntroSequence::dust)
        .Field("climb", &IntroSequence::climb)
        .Field("puff", &IntroSequence::puff)
        .Field("camera", &IntroSequence::camera)
        .Field("title", &IntroSequence::title)
        .Field("goOn", &IntroSequence::goOn)
        .Field("skip", &IntroSequence::skip)
        .Field("flightFrom", &IntroSequence::flightFrom)
        .Field("flightTo", &IntroSequence::flightTo)
        .Field("flightAngle", &IntroSequence::flightAngle)
        .Field("flightTime", &IntroSequence::flightTime)
        .Field("trailEvery", &IntroSequence::trailEvery)
        .Field("trailBehind", &IntroSequence::trailBehind)
        .Field("shakeTime", &IntroSequence::shakeTime)
        .Field("shakeStrength", &IntroSequence::shakeStrength)
        .Field("tail", &IntroSequence::tail)
        .Field("smokeEvery", &IntroSequence::smokeEvery)
        .Field("smokeFrom", &IntroSequence::smokeFrom)
        .Field("smokeUntil", &IntroSequence::smokeUntil)
        .Field("smokeRise", &IntroSequence::smokeRise)
        .Field("climbAt", &IntroSequence::climbAt)
        .Field("titleAt", &IntroSequence::titleAt);
}

void IntroSequence::Start() {
    for (const Ref<SceneObject>& hidden : {wreck, title, goOn})
        if (hidden) hidden->SetActive(false);
    if (dust) dust->Object().SetActive(false);
    if (climb) climb->Object().SetActive(false);

    Sequence timeline = MakeSequence(this);
    Fly(timeline);
    timeline.InsertCallback(flightTime, [this] { Impact(); });
    // With the defaults, puffs come at 2, 2.3, 2.6 and so on to 3.8, seven in all, as 4.1 is past
    // the end. smokeEvery must be above zero for the loop to end.
    for (float at = smokeFrom; at < smokeUntil; at += smokeEvery)
        timeline.InsertCallback(at, [this] { Puff(tail, {0, smokeRise}); });
    timeline.InsertCallback(climbAt, [this] {
        if (!climb) return;
        climb->Play("Climb", false);
        // Length is read after Play because it measures the clip now playing, and is zero before
        // one has started.
        DelayedCall(this, climb->Length(), [this] {
            if (climb) climb->Play("Wave", true);
        });
    });
    timeline.InsertCallback(titleAt, [this] { ShowTitle(); });
}

void IntroSequence::Fly(Sequence& timeline) {
    if (!ship) return;
    SceneObject& craft = *ship;
    craft.SetActive(true);
    craft.SetLocalPosition(flightFrom);
    craft.SetLocalRotation(flightAngle);
    if (auto* clip = craft.Get<SheetPlayer>()) clip->Play("Fly", true);
    timeline.Insert(0, MoveTo(craft, flightTo, flightTime).SetEase(Ease::InQuad));
    const Vec2 path = flightTo - flightFrom;
    // Points against the flight. The default path (9.5, -10.5) is about 14.16 long, so back is
    // about (-2.01, 2.22). A path of no length cannot be normalised and gets no offset.
    const Vec2 back = glm::length(path) > 0 ? -glm::normalize(path) * trailBehind : Vec2{0, 0};
    for (float at = 0; at < flightTime; at += trailEvery)
        timeline.InsertCallback(at, [this, back] {
            // The position is read when the callback fires, so each puff appears behind the ship's
            // eased position at that moment.
            if (ship) Puff(ship->Position2D() + back, {0, 0});
        });
}

void IntroSequence::Impact() {
    if (ship) ship->SetActive(false);
    if (wreck) wreck->SetActive(true);
    if (dust) {
        dust->Object().SetActive(true);
        dust->Play("Burst", false);
    }
    // The climb sheet shows its first frame, the hatch shut, until the survivor climbs out.
    if (climb) climb->Object().SetActive(true);
    if (camera) ShakePosition(*camera, Vec3{shakeStrength, shakeStrength, 0}, shakeTime, 25);
}

void IntroSequence::Puff(Vec2 at, Vec2 drift) {
    if (!puff) return;
    SceneObject& copy = Instantiate(*puff, puff->Parent());
    // Placed and given its drift before it is activated, since SheetPlayer takes its starting
    // point from the object's position when its clip starts.
    copy.SetPosition(at);
    if (auto* clip = copy.Get<SheetPlayer>()) clip->drift = drift;
    copy.SetActive(true);
}

void IntroSequence::ShowTitle() {
    // Set as the title starts to spring in, not when it has settled.
    landed = true;
    if (title) {
        title->SetLocalScale(0.2f);
        title->SetActive(true);
        ScaleTo(*title, 1.0f, 0.5f).SetEase(Ease::OutBack);
    }
    if (goOn) goOn->SetActive(true);
    if (skip) skip->SetActive(false);
}

}  // namespace Drovenix::UI
