#pragma once

#include <functional>
#include <string>

#include "engine/ui/ui_fwd.h"
#include "game/common/assets_fwd.h"
#include "game/common/engine.h"
#include "game/ui/kit/dimmed_button.h"
#include "game/ui/kit/forward.h"

namespace Drovenix::UI {

/// The battle view's play button: spends energy and launches a regular run
/// of the selected chapter, after the explanation of a chapter that brings
/// a new kind of level. Without the energy it opens the energy refill.
class PlayButton final : public Component {
public:
    static inline Event<> OnLevelLaunched;

    void StartGame();
    void LoadMap();
    int PlayCost() const { return playCost; }
    /// Clears what a challenge launch left for the next run: its rules, its
    /// tier and the daily challenge's mark. Its rewards stay as they are.
    static void ResetChallenge(Gameplay::SOModifiersCollection* modifiers);

    static void Describe(Schema<PlayButton>& schema);

private:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnNewSelectedMap(int map);

    Brackenspire::Vantorel::SOVantorelPlayer* userData = nullptr;
    Gameplay::SOModifiersCollection* includedModifiers = nullptr;
    DimmedButton play;
    Ref<eng::Text> costText;
    int playCost = 5;
    Brackenspire::Data::SOText* chapter06Explanation = nullptr;
    Brackenspire::Data::SOText* chapter09Explanation = nullptr;
    Brackenspire::Data::SOText* chapterTitle = nullptr;
    Subscriptions listening;
};

/// "LevelExplanationPopup": what is new in a chapter, with a play button.
class LevelExplanation final : public Component {
public:
    /// A chapter number as shown (from 1).
    void Setup(int chapterNumber, const std::string& text, std::function<void()> onPlay);
    /// A chapter index (from 0).
    void SetupIndex(int chapter, const std::string& text, std::function<void()> onPlay) {
        Setup(chapter + 1, text, std::move(onPlay));
    }
    void Play();

    static void Describe(Schema<LevelExplanation>& schema);

private:
    Ref<eng::Text> title;
    Ref<eng::Text> explanation;
    Brackenspire::Data::SOText* titleFormat = nullptr;
    std::function<void()> play;
};

}  // namespace Drovenix::UI
