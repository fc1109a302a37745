#pragma once

#include <vector>

#include "game/ui/run/tutorials/tap_tutorial.h"

namespace Drovenix::UI {

class MechButton;

/// The tutorial map's guide: three explanation screens, each followed by a
/// group of banners, at a set game time, when the first mech ride is over
/// and at the first elite alien. Each holds the clock until tapped past;
/// after the first group the mech button is handed over. Other maps have
/// no use for it and it goes when they start.
class ChapterCeroTutorial final : public TapTutorial {
public:
    static void Describe(Schema<ChapterCeroTutorial>& schema);

    /// Every accepted tap, with the step it was made at.
    static inline Event<int> OnTutorialStep;

    ChapterCeroTutorial() : TapTutorial(Applicant::ChapterCeroTutorial, -1) {}

    std::vector<Ref<SceneObject>> disableBossIcons;
    float tapToCloseTopPosition = 350;
    float tapToCloseBotPosition = -400;
    float tutorialStartTime = 3;  ///< Game seconds.
    /// At the start, after the first ride, at the first elite.
    std::vector<Lesson> lessons;
    Ref<MechButton> mechButton;

private:
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void Tap() override;

    void OnMechActivationUpdated(bool active);
    void OnEliteSpawned();
    void OpenLesson(std::size_t index, const float* hintY);

    Subscription rideEnd;  ///< From the mech's first ride to its end.
    Subscription elite;    ///< Until the first elite comes.
};

}  // namespace Drovenix::UI
