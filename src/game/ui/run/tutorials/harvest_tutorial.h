#pragma once

#include <vector>

#include "game/ui/run/tutorials/tap_tutorial.h"

namespace Drovenix::UI {

/// The harvest mode's introduction on the regular level that first plays
/// it: an intro screen and banners before the run, which it starts on the
/// second tap. A resumed run starts at once without it.
class HarvestTutorial final : public ModeIntroTutorial {
public:
    static void Describe(Schema<HarvestTutorial>& schema);

    HarvestTutorial() : ModeIntroTutorial(Applicant::HarvestTutorial, 0) {}

private:
    void Start() override;
    void Tap() override;
};

}  // namespace Drovenix::UI
