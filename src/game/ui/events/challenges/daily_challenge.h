/*
 * Declares the four components of the daily challenge: the menu switch, the panel controller, its
 * chests and the play button. They are coupled loosely, mostly through events. Those declared
 * static inline exist once for the whole program, so a listener needs no pointer to the sender,
 * but it hears every instance. The switch's own event belongs to the instance, so a listener has
 * to find that button first. The controller also holds references to its chests, and the play
 * button is its friend and may read its private state directly.
 */
#pragma once

#include <string>
#include <vector>

#include "game/common/engine.h"
#include "game/data/records/claimed_state.h"
#include "game/data/records/currency.h"
#include "game/data/records/product.h"
#include "game/ui/kit/dimmed_button.h"
#include "game/ui/kit/forward.h"

namespace Drovenix::UI {

// Needed ahead of the full definition, because the controller below names the chest in a handler's
// parameter and in a vector of references.
class DailyChallengeChest;

/// The battle view's switch between the chapter's start and the daily panel.
class DailyChallengeButton final : public Component {
public:
    using DailyChallengeStateUpdated = Event<bool>;
    // Not static, unlike the other events here: a subscriber hears only the button it subscribed
    // to. The bool is the event's whole payload.
    DailyChallengeStateUpdated OnDailyChallengeStateUpdated;

    void SwitchDailyChallengeMenu();
    bool IsDailyActive() const { return isDailyActive; }
    static void Describe(Schema<DailyChallengeButton>& schema);

private:
    void Start() override;
    static void SlideFrom(SceneObject* object, Vec2 offset, float seconds, Ease ease);

    Ref<SceneObject> startButton, mapSelector, mapName, chestAndPatrol, dailyChallenge, challengeStartButton;
    Ref<SceneObject> pistolLeft, pistolRight, pistolsBackground;
    Ref<SceneObject> backIcon, challengeIcon;
    Ref<eng::Text> buttonText;
    Brackenspire::Data::SOText* backText = nullptr;
    Brackenspire::Data::SOText* challengeText = nullptr;
    // The one value IsDailyActive reports. It starts false, so a caller that asks before any
    // switch is told the daily panel is not active.
    bool isDailyActive = false;
};

/// The daily panel: the day's bonus and penalty, its three chests and the
/// time until the day starts over.
class DailyChallengeController final : public Component {
public:
    static inline Event<> OnModifierInfoShow;
    using DailyReset = Event<int>;
    static inline DailyReset OnDailyReset;

    void UpdateModifiersInfo();
    void UpdateChestsState();
    void UpdateResetTime();
    void ShowPositiveModifiers();
    void ShowNegativeModifiers();
    // Takes the same argument as the chest's InfoShow event, as OnInfoShowed does. If that event's
    // payload changes, both handlers must change with it.
    void OnChestInfoShow(DailyChallengeChest& chest);
    Brackenspire::Data::User::SODailyChallenges* DailyChallenges() const;
    static void Describe(Schema<DailyChallengeController>& schema);

private:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    Routine UpdateTimer();
    Gameplay::SOGameplayModifier* ModifierOf(const std::string& name) const;

    Brackenspire::Vantorel::SOVantorelPlayer* player = nullptr;
    Brackenspire::Data::SODailyChallengeModifiers* currentModifiers = nullptr;
    Gameplay::SOModifiersCollection* modifiersCollection = nullptr;
    std::vector<Ref<DailyChallengeChest>> chests;
    Ref<eng::Text> positiveModifiersText, negativeModifiersText, timer;
    Brackenspire::Data::SOText* reboot = nullptr;
    int hours = 0, minutes = 0;

    // Gives the play button access to everything private above, currentModifiers included, so
    // renaming or retyping those members can break that class too.
    friend class PlayDailyChallengeButton;
    eng::Subscriptions subscriptions;
};

/// One of the day's three chests, readied by the bosses of a daily run.
class DailyChallengeChest final : public Component {
public:
    using DailyChallengeRewardClaimed = Event<>;
    static inline DailyChallengeRewardClaimed OnDailyChallengeRewardClaimed;
    using InfoShow = Event<DailyChallengeChest&>;
    static inline InfoShow OnInfoShow;

    void Initialize(int chestIndex);
    void SetState(Brackenspire::Data::ClaimedState state);
    void Claim();
    void ShowInfo();
    void OnInfoShowed(DailyChallengeChest& chest);
    void OnModifierInfoShowed();
    static void Describe(Schema<DailyChallengeChest>& schema);

private:
    void OnEnable() override;
    void OnDisable() override;

    Drovenix::Data::SOSystemData* systemData = nullptr;
    Brackenspire::Vantorel::SOVantorelPlayer* player = nullptr;
    Ref<eng::Image> image;
    Ref<eng::Button> button;
    Ref<SceneObject> shine, infoButton, info;
    std::string openSprite, closeSprite;
    Ref<eng::Text> goldCounter, gemCounter, partsCounter;
    std::vector<Brackenspire::Data::Product> rewards;
    int chestIndex = 0;
    // Holds None until a state is set, which keeps a chest not yet set up apart from one with a
    // real state.
    Brackenspire::Data::ClaimedState state = Brackenspire::Data::ClaimedState::None;
    Tween vibration;
    eng::Subscriptions subscriptions;
};

/// The daily panel's play button: two games a day, each for its energy.
class PlayDailyChallengeButton final : public Component {
public:
    static inline Event<> OnLevelLaunched;

    void StartGame();
    void LoadMap();
    void UpdateEnergy();
    void OnCurrencyUpdated(Brackenspire::Data::CurrencyType type, int amount);
    void OnEnergyUpdate(int count);
    // A constant false, whatever the energy or the modifiers are: a caller that branches on it
    // takes the path without an explanation.
    bool ShowExplanation() const { return false; }
    static void Describe(Schema<PlayDailyChallengeButton>& schema);

private:
    void OnEnable() override;
    void OnDisable() override;

    Brackenspire::Data::User::SOUserData* userData = nullptr;
    Brackenspire::Data::SODailyChallengeModifiers* dailyChallengeModifiers = nullptr;
    Gameplay::SOModifiersCollection* includedModifiers = nullptr;
    DimmedButton play;
    Ref<eng::Text> counter;
    int playCost = 10;
    Brackenspire::Data::SOText* chances = nullptr;
    eng::Subscriptions subscriptions;
};

}  // namespace Drovenix::UI
