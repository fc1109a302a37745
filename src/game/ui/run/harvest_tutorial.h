#pragma once

#include <vector>

#include "game/ui/run/tap_tutorial.h"

namespace Drovenix::UI {

/// The harvest mode's introduction on the regular level that first plays
/// it: an intro screen and banners before the run, which it starts on the
/// second tap. A resumed run starts at once without it.
class HarvestTutorial final : public TapTutorial {
public:
    static void Describe(Schema<HarvestTutorial>& schema);

    HarvestTutorial() : TapTutorial(Applicant::HarvestTutorial, 0) {}

    Ref<eng::CanvasGroup> startScreen;
    Ref<eng::CanvasGroup> startBanners;
    std::vector<Ref<eng::CanvasGroup>> banners;

private:
    void Start() override;
    void Tap() override;
};

}  // namespace Drovenix::UI
