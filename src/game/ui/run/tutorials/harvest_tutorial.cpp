/*
 * Shows the inherited intro on a fresh harvest run and gets out of the way on a resumed one.
 */
#include "game/ui/run/tutorials/harvest_tutorial.h"

#include "engine/scene/routine.h"
#include "engine/ui/canvas.h"
#include "game/run/game_manager.h"
#include "game/run/run_context.h"
#include "game/ui/kit/names.h"

namespace Drovenix::UI {

namespace {
const bool registered = RegisterClasses<HarvestTutorial>();
}  // namespace

void HarvestTutorial::Describe(Schema<HarvestTutorial>& schema) { schema.Base<ModeIntroTutorial>(); }

// Only the map the run controller leaves to this tutorial is served here.
void HarvestTutorial::Start() {
    GameManager* manager = Gameplay::RunContext::ManagerOf(*this);
    if (!manager || manager->TutorialOf(manager->CurrentMap()) != GameManager::ModeTutorial::Harvest) {
        Destroy(Object());
        return;
    }
    // The second intro tap normally starts the run, so skipping the intro means starting it here
    // before leaving.
    if (manager->Resumed()) {
        manager->StartNewGame();
        Destroy(Object());
        return;
    }
    OpenIntro();
}

// No steps follow the intro, so the result of TapIntro isn't needed.
void HarvestTutorial::Tap() { TapIntro(); }

}  // namespace Drovenix::UI
