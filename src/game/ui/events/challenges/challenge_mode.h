#pragma once

#include <vector>

#include "game/common/engine.h"
#include "game/data/records/map.h"
#include "game/ui/kit/forward.h"

namespace Drovenix::UI {

/// The list of chapter rows of tier cards: a chapter's row shows once the
/// chapter is completed; a line says which chapter opens the next.
class ChallengeMainController final : public Component {
public:
    struct MainChallengeData {
        int Level = 0;
        Ref<SceneObject> Challenge;
        static void Describe(Schema<MainChallengeData>& schema);
    };
    static void Describe(Schema<ChallengeMainController>& schema);

private:
    void Start() override;

    Brackenspire::Data::User::SOProgress* progress = nullptr;
    std::vector<MainChallengeData> challenges;
    Ref<SceneObject> unlockMoreLabel;
    Ref<eng::Text> unlockMoreText;
    Brackenspire::Data::SOText* unlockMsg = nullptr;
};

/// The mega challenges' list; it has no behaviour of its own.
class ChallengeMegaController final : public Component {
public:
    static void Describe(Schema<ChallengeMegaController>&) {}
};

/// The challenges tab: the tier list, and the mega list behind its own button.
class ChallengeModeController final : public Component {
public:
    Brackenspire::Chapters MegaChallengeMinChapter() const { return megaChallengeMinChapter; }
    void ShowMega();
    void ShowMain();
    static void Describe(Schema<ChallengeModeController>& schema);

private:
    void OnEnable() override;
    void OnDisable() override;

    Brackenspire::Data::User::SOUserData* userData = nullptr;
    Ref<SceneObject> mainChallengeView, megaChallengeView, modeScreen;
    Ref<MainMenuNavigationButtons> botButtons;
    Brackenspire::Chapters megaChallengeMinChapter = Brackenspire::Chapters::_10_SwampMonsters;
    bool skipFirstEnable = true;
};

/// Brings the player back to the challenges tab after a challenge run.
class ChallengesScreenOpener final : public Component {
public:
    static void Describe(Schema<ChallengesScreenOpener>& schema);

private:
    void Start() override;
    Ref<MainMenuNavigationButtons> navigation;
};

}  // namespace Drovenix::UI
