/*
 * Runs the lessons of the tutorial map as a step counter that starts at -1 and moves two steps per
 * lesson. Update opens the first lesson by game time, and closing a lesson's banners subscribes to
 * the event that opens the next: the end of a mech ride, then an elite spawning. Both
 * subscriptions drop themselves when their event comes, so each lesson opens once.
 */
#include "game/ui/run/tutorials/chapter_cero_tutorial.h"

#include "engine/scene/routine.h"
#include "engine/ui/canvas.h"
#include "game/characters/character_factory.h"
#include "game/characters/mech_controller.h"
#include "game/run/tables/so_levels_data.h"
#include "game/ui/kit/names.h"
#include "game/ui/run/hud/mech_button.h"

namespace Drovenix::UI {

namespace {
const bool registered = RegisterClasses<ChapterCeroTutorial>();
using Gameplay::CharacterFactory;
using Gameplay::MechController;
}  // namespace

void ChapterCeroTutorial::Describe(Schema<ChapterCeroTutorial>& schema) {
    schema.Base<TapTutorial>()
        .Field("disableBossIcons", &ChapterCeroTutorial::disableBossIcons)
        .Field("tapToCloseTopPosition", &ChapterCeroTutorial::tapToCloseTopPosition)
        .Field("tapToCloseBotPosition", &ChapterCeroTutorial::tapToCloseBotPosition)
        .Field("tutorialStartTime", &ChapterCeroTutorial::tutorialStartTime)
        .Field("lessons", &ChapterCeroTutorial::lessons)
        .Field("mechButton", &ChapterCeroTutorial::mechButton);
}

void ChapterCeroTutorial::Start() {
    if (!levelsData || levelsData->CurrentMap().type != MapType::Tutorial) {
        Destroy(Object());
        return;
    }
    for (const auto& icon : disableBossIcons) SetShown(icon, false);
}

void ChapterCeroTutorial::OnDisable() {
    TapTutorial::OnDisable();
    rideEnd.Reset();
    elite.Reset();
}

void ChapterCeroTutorial::Update() {
    // Step -1 means not yet started; leaving it at once makes this branch run a single time.
    if (step == -1 && tutorialStartTime < Gameplay::GameNow()) {
        step = 0;
        OpenLesson(0, nullptr);
    }
}

void ChapterCeroTutorial::OpenLesson(std::size_t index, const float* hintY) {
    OpenScreen(index < lessons.size() ? lessons[index].screen.Get() : nullptr, 1, hintY);
}

// Each lesson takes two taps: the screen gives way to its banners, and the
// banners to the run, which then waits for the next lesson's moment.
void ChapterCeroTutorial::Tap() {
    if (OnTutorialStep.HasSubscribers()) OnTutorialStep(step);
    // Steps 0 and 1 give lesson 0, 2 and 3 lesson 1, 4 and 5 lesson 2. Step -1 also divides to 0,
    // which is why negative steps are refused separately below.
    const std::size_t index = static_cast<std::size_t>(step / 2);
    if (step < 0 || index >= lessons.size()) return;
    const Lesson& lesson = lessons[index];
    NextStep();
    // The step has already moved on, so an odd value means the screen was tapped. NextStep hid the
    // background and released the clock, and both must be put back for the banners.
    if (step % 2 == 1) {
        SetShown(lesson.screen, false);
        SetShown(background, true);
        Pause();
        StartRoutine(EnableBanners(lesson.group, lesson.banners, tapToCloseBotPosition));
        return;
    }
    Unpause();
    SetShown(lesson.group, false);
    if (index == 0) {
        if (mechButton) mechButton->StartAutoUse();
        rideEnd =
            MechController::OnMechActivationUpdated.Subscribe(this, &ChapterCeroTutorial::OnMechActivationUpdated);
    } else if (index == 1) {
        elite = CharacterFactory::OnEliteSpawned.Subscribe(this, &ChapterCeroTutorial::OnEliteSpawned);
    }
}

// Only the end of the ride opens the second screen.
void ChapterCeroTutorial::OnMechActivationUpdated(bool active) {
    // The start of the ride reports true and must leave the subscription in place.
    if (active) return;
    rideEnd.Reset();
    OpenLesson(1, &tapToCloseTopPosition);
}

void ChapterCeroTutorial::OnEliteSpawned() {
    // Unsubscribing before the one-second delay keeps a second elite in that time from queuing the
    // lesson again.
    elite.Reset();
    DelayedCall(this, 1, [this] { OpenLesson(2, &tapToCloseTopPosition); });
}

}  // namespace Drovenix::UI
