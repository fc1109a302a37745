#pragma once

#include <vector>

#include "engine/ui/pointer_handlers.h"
#include "engine/ui/ui_fwd.h"
#include "game/common/assets_fwd.h"
#include "game/common/engine.h"
#include "game/run/game_time.h"

namespace Drovenix::UI {

/// What the run's tutorials share: a dimming layer that takes the taps,
/// a pulsing "tap to continue" hint, explanation screens that fade in and
/// groups of banners revealed one after another, each holding the game
/// clock until the player taps past it. Taps are ignored while `tapLock`
/// is set, which covers every fade and reveal.
class TapTutorial : public Component, public IPointerUpHandler {
public:
    using Applicant = Gameplay::GameTime::PauseApplicants;

    /// An explanation screen and the group of banners its tap reveals.
    struct Lesson {
        Ref<eng::CanvasGroup> screen;
        Ref<eng::CanvasGroup> group;
        std::vector<Ref<eng::CanvasGroup>> banners;
        static void Describe(Schema<Lesson>& schema);
    };

    static void Describe(Schema<TapTutorial>& schema);

    void OnPointerUp(const PointerData& data) final;

    int Step() const { return step; }
    void SetStep(int value) { step = value; }
    bool TapLocked() const { return tapLock; }

    Gameplay::SOLevelsData* levelsData = nullptr;
    Ref<SceneObject> background;
    Ref<eng::CanvasGroup> tapToClose;

protected:
    explicit TapTutorial(Applicant applicant, int firstStep) : applicant(applicant), step(firstStep) {}

    /// An accepted tap, at the current step.
    virtual void Tap() = 0;

    void OnDisable() override;

    void Pause();
    void Unpause();
    /// On to the next step: the hint stops and hides, taps lock, the layer
    /// hides and the clock runs again.
    void NextStep();
    /// Dims, holds the clock and fades the screen in over a second; taps are
    /// taken `hintDelay` real seconds later, with the hint at `hintY` if given.
    void OpenScreen(eng::CanvasGroup* screen, float hintDelay, const float* hintY = nullptr);
    /// Shows the group at once, fades its banners in one after another and
    /// then takes taps with the hint at `hintY` under them.
    Routine EnableBanners(Ref<eng::CanvasGroup> container, std::vector<Ref<eng::CanvasGroup>> banners, float hintY);
    void PulseHint();
    void MoveHint(float y);
    static void SetShown(const Ref<eng::CanvasGroup>& panel, bool shown);
    static void SetShown(const Ref<SceneObject>& object, bool shown);
    static void FadeIn(eng::CanvasGroup& panel, float duration);

    Applicant applicant;
    int step;
    bool tapLock = false;
    Tween tapToCloseTween;
};

/// The introduction of a game mode on the regular level that first plays
/// it: an intro screen, then banners, and the run starts on the second tap.
class ModeIntroTutorial : public TapTutorial {
public:
    static void Describe(Schema<ModeIntroTutorial>& schema);

    Lesson intro;

protected:
    using TapTutorial::TapTutorial;

    /// From the first step: the intro screen fades in.
    void OpenIntro();
    /// The taps of the first two steps: the screen gives way to the banners,
    /// and the banners to the run. False at any later step.
    bool TapIntro();
};

}  // namespace Drovenix::UI
