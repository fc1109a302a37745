#pragma once

#include <string>
#include <vector>

#include "game/common/engine.h"
#include "game/ui/kit/forward.h"

namespace Drovenix::UI {

/// The little cartoon of the patrol popup, over the picture of the last
/// chapter won: the survivor runs in and stands, an alien creeps in from the
/// right and sprints at it, the survivor fires a nut that pops it, and a new
/// alien comes, for as long as the popup shows. Positions are x along the
/// scene in layout units; speeds are units a second of real time.
class PatrolScene final : public Component {
public:
    BRACKEN_NESTED_ENUM(characterState, int, idle, run, sprint, attack, die)

    characterState AstronautState() const { return astronautState; }
    characterState AlienState() const { return alienState; }
    bool NutShooted() const { return nutShooted; }

    static void Describe(Schema<PatrolScene>& schema);

private:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void SetupBackground();
    void MoveAstronaut(float dt);
    void MoveAlien(float dt);
    void MoveNut(float dt);
    void KillAlien();
    Routine ShootNut();
    Routine WaitForReset();
    void HandleAlienClipEnded(std::string_view state);

    Brackenspire::Data::User::SOProgress* progress = nullptr;
    Ref<eng::Image> background;
    std::vector<std::string> backgroundByMap;
    Ref<eng::RectTransform> astronaut, alien, nut;
    Ref<eng::ImageAnimator> astronautAnimator, alienAnimator;
    Ref<eng::RectTransform> astronautEndPoint, alienStartPoint, alienSprintPoint, nutStartPoint;
    float astronautRunSpeed = 200;
    float drovenixSpeed = 90;
    float alienSprintSpeed = 260;
    float nutSpeed = 900;
    float nutDelay = 0.3f;  ///< seconds from the attack to the shot

    characterState astronautState = characterState::run;
    characterState alienState = characterState::run;
    bool nutShooted = false;
    bool started = false;
    bool alienGone = false;
    eng::Subscriptions subscriptions;
};

}  // namespace Drovenix::UI
