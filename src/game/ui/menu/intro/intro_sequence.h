#pragma once

#include "game/ui/menu/intro/end_intro.h"
#include "game/ui/menu/intro/sheet_player.h"

namespace Drovenix::UI {

/// The crash landing: the ship streaks down trailing smoke, hits the plain
/// in a burst of dust that shakes the camera, the wreck smokes, a survivor
/// climbs out of the hatch and waves, and the title springs in. A tap then
/// goes on. Times are seconds from the scene's start.
class IntroSequence final : public Component {
public:
    /// Whether the title is up and a tap goes on.
    bool Landed() const { return landed; }

    static void Describe(Schema<IntroSequence>& schema);

private:
    void Start() override;
    void Fly(Sequence& timeline);
    void Impact();
    void Puff(Vec2 at, Vec2 drift);
    void ShowTitle();

    Ref<SceneObject> ship;
    Ref<SceneObject> wreck;
    Ref<SheetPlayer> dust;
    Ref<SheetPlayer> climb;
    Ref<SceneObject> puff;  ///< inactive; copied for each puff of smoke
    Ref<SceneObject> camera;
    Ref<SceneObject> title;
    Ref<SceneObject> goOn;  ///< the full-screen tap that ends the intro
    Ref<SceneObject> skip;  ///< gone once a tap anywhere goes on

    Vec2 flightFrom{-9, 3};
    Vec2 flightTo{0.5f, -7.5f};
    float flightAngle = -48;  ///< Degrees, nose down along the path.
    float flightTime = 1.5f;
    float trailEvery = 0.08f;
    float trailBehind = 3;  ///< World units behind the ship's middle.
    float shakeTime = 0.5f;
    float shakeStrength = 0.3f;  ///< World units.
    Vec2 tail{-2.2f, -7.2f};
    float smokeEvery = 0.3f;
    float smokeFrom = 2;
    float smokeUntil = 4;
    float smokeRise = 2;
    float climbAt = 3.2f;
    float titleAt = 4.5f;

    bool landed = false;
};

}  // namespace Drovenix::UI
