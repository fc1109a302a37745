#pragma once

#include <functional>
#include <string>

#include "engine/scene/scene.h"
#include "engine/ui/popup.h"
#include "game/common/engine.h"

namespace Drovenix::Gameplay {

/// The revival offer as the run controller puts it: the popup's own part
/// takes the two ways on and runs exactly one of them.
class RevivalOffer {
public:
    virtual void Setup(std::function<void()> onRevive, std::function<void()> onDie) = 0;

protected:
    ~RevivalOffer() = default;
};

/// What the run controller asks of the run's display, which lives in the
/// same scene and answers it; a scene without one (a test's small run) has
/// no level-up cards on screen.
class RunScreens {
public:
    /// The level-up cards a gained level holds on screen now, or null.
    virtual Popup* ShownLevelUpCards() const = 0;

    /// The display of the run scene `within` plays in, or null.
    static RunScreens* Of(const SceneObject& within) { return within.OwnerScene().FindObjectOfType<RunScreens>(true); }

protected:
    ~RunScreens() = default;
};

/// The program's loading screen, kept across scenes, as the run reaches it:
/// the way out of a run whose results cannot be shown.
class LoadingScreen {
public:
    virtual void LoadScene(const std::string& sceneName, bool atOnce = false) = 0;

    /// The live one, or null (a test that builds none).
    static LoadingScreen* Live() {
        if (auto* kept = Runtime::Persistent().FindObjectOfType<LoadingScreen>(true)) return kept;
        return Runtime::Active().FindObjectOfType<LoadingScreen>(true);
    }

protected:
    ~LoadingScreen() = default;
};

}  // namespace Drovenix::Gameplay
