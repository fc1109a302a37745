#pragma once

#include <optional>
#include <vector>

#include "engine/ui/popup.h"
#include "game/characters/character.h"
#include "game/common/character_fwd.h"
#include "game/data/records/end_game_data.h"
#include "game/loot/loot_object.h"
#include "game/run/run_context.h"

namespace Drovenix::Loot {

/// The loot wheel popup's close event, as the chests hear it. Whether a wheel
/// is up (`RunContext::WheelOpen`), the cards a wheel waits behind
/// (`RunContext::LevelUp`) and the odds a chest gives it
/// (`RunContext::WheelOdds`) go through the run, so none outlives its run.
struct LootWheel {
    static inline Event<> OnPopupClosed;
};

/// A plain chest: rolls its table when it starts (never gold), and lays its
/// pickups out in a row when it is opened, then fades away.
class Chest : public Component {
public:
    static void Describe(Schema<Chest>& schema);

    virtual void OpenChest();
    void CreateLoot();

    Body2D* Body() const { return body.Get(); }
    void SetBody(Body2D* value) { body = value; }
    const std::vector<Ref<LootObject>>& Loot() const { return loot; }

    SOLootDrop* Drop = nullptr;
    Ref<SpriteRenderer> spriteRenderer;
    bool AutoOpen = false;
    Ref<Gameplay::Animator2D> openChest;
    float timeToDestroy = 0;  ///< Seconds.
    bool forDestroy = false;

protected:
    void Start() override;
    void LateUpdate() override;
    virtual Routine DestroyAfterTime();

    Ref<Body2D> body;
    std::vector<Ref<LootObject>> loot;
};

/// The loot wheel asked for by an opened chest, with the chest's odds. It
/// waits in the run for the wheel showing now or for the player's revive,
/// so it outlives its chest, and it goes with the run.
class WheelRequest final : public Component {
public:
    static void Describe(Schema<WheelRequest>& schema);
    /// Shows the wheel now, or waits for the wheel on screen or for the revive.
    static void Ask(Scene& scene, std::optional<Gameplay::LootWheelOdds> odds);

    void OpenChestWheelPopup();
    void ShowWheelPopup();

private:
    void OnDestroy() override;
    void HandleGameEnded(const Brackenspire::Data::EndGameData& data);

    std::optional<Gameplay::LootWheelOdds> odds;
};

/// What both chests of the loot wheel do when touched: once, the opening
/// plays, the body stops taking touches and the chest tells of itself; when
/// the opening is over it asks for the wheel, and a second later it goes.
class WheelChest : public LootObject {
public:
    static void Describe(Schema<WheelChest>& schema);

    void ExecuteTriggerAction(Body2D& otherBody, Character& character) override;

    Ref<Gameplay::Animator2D> animator;
    float timeToDestroy = 0;  ///< Seconds.

protected:
    /// Raises the chest's own opening event.
    virtual void TellOpened() = 0;
    /// The odds the wheel spins with; none keeps those the popup holds.
    virtual std::optional<Gameplay::LootWheelOdds> Odds() const = 0;

private:
    Routine DestroyAfterTime();
    bool opened = false;
};

/// A chest that opens the loot wheel when touched.
class ChestWheel final : public WheelChest {
public:
    static void Describe(Schema<ChestWheel>& schema);

    static inline Event<> OnLootSpecialBox;

    bool IsTreasure = false;
    float X5Prob = 0;
    float X3Prob = 0;
    float PrestigeFirstProb = 0;

private:
    void TellOpened() override;
    std::optional<Gameplay::LootWheelOdds> Odds() const override {
        return Gameplay::LootWheelOdds{X3Prob, X5Prob, PrestigeFirstProb};
    }
};

/// A treasure chest guarded by a semi-boss; touching it opens the wheel with
/// the odds the popup already holds.
class ChestTreasure final : public WheelChest {
public:
    static void Describe(Schema<ChestTreasure>& schema);

    static inline Event<> OnLootSpecialBox;

    Gameplay::CharacterController* Guardian() const { return guardian.Get(); }

    Gameplay::SOCharacterData* guardianCharacterData = nullptr;
    Ref<Gameplay::CharacterController> guardianController;

private:
    void Start() override;
    void TellOpened() override;
    std::optional<Gameplay::LootWheelOdds> Odds() const override { return std::nullopt; }

    Ref<Gameplay::CharacterController> guardian;
};

/// A breakable prop of one point of life; breaking it opens its chest.
class DestructibleLoot final : public Character {
public:
    static void Describe(Schema<DestructibleLoot>& schema);

    Ref<Chest> chest;

private:
    void Die(bool animate) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void HandleEnterTrigger(Body2D& other);
    void HandleTrigger(Body2D& other);
    void HandleExitTrigger(Body2D& other);
};

}  // namespace Drovenix::Loot
