#pragma once

#include <string>
#include <vector>

#include "game/characters/input/character_input.h"
#include "game/characters/stat.h"
#include "game/common/assets_fwd.h"
#include "game/common/character_fwd.h"
#include "game/common/engine.h"
#include "game/common/gear_fwd.h"

namespace Drovenix::Loot {
class SOLootDrop;
}
namespace Drovenix::Gameplay {

/// The enemy kinds that key the enemy life table.
BRACKEN_ENUM(CharacterType, int, None = -1, Base00, Base01, Base02, Fast00, Fast01, Range00, Range01, SemiTank00,
             SemiTank01, SemiTank02, Tank00, Tank01, Tank02)

/// One kind of unit: its look, body, base stats, movement input, gear, loot
/// and rewards. The factory builds units from it; the player's is refilled
/// from the run's player data before each spawn.
class SOCharacterData final : public DataAsset {
public:
    /// How an enemy of this kind fades out of sight and back by turns; the
    /// factory gives such enemies the fading component with these settings.
    struct InvisibilitySettings {
        bool Enabled = false;
        float InvisibleSpeed = 1;
        float TransitionTime = 0.3f;  ///< Seconds of each fade.
        Vec2 VisibleTimes{1, 1};      ///< Seconds (min, max).
        Vec2 InvisibleTimes{1, 1};    ///< Seconds (min, max).
        static void Describe(Schema<InvisibilitySettings>& schema);
    };

    static void Describe(Schema<SOCharacterData>& schema);

    /// The player's definition from the run: its stats asset itself, and the
    /// templates of its weapons, items and power-ups with their levels.
    void LoadDataState(Brackenspire::Data::Gameplay::SOPlayerData& data, SOIngameGears* dataBase);

    std::string Name;
    CharacterType characterType = CharacterType::None;
    SOAnimator2DData* AnimationData = nullptr;
    bool SkeletalAnimation = false;
    float BodyRadius = 0.45f;
    Vec2 BodyOffset{0, 0};
    Vec2 TargetOffset{0, 0};
    bool useExternalShadow = false;
    bool Elite = false;
    SOCharacterStats* Stats = nullptr;
    CharacterInput::InputType Input = CharacterInput::InputType::FollowTargetAI;
    bool Pushable = true;
    /// In multiples of the camera's half height.
    float DestroyDistanceFactor = 1.5f;
    std::vector<Ref<Weapons::Weapon>> Weapons;
    std::vector<Ref<Items::Item>> Items;
    std::vector<Ref<PowerUps::PowerUp>> PowerUps;
    Loot::SOLootDrop* Loot = nullptr;
    int ExpReward = 1;
    float ShieldScale = 1;
    float RunSpeed = 0;
    Vec2 WalkTimes{0, 0};
    Vec2 RunTimes{0, 0};
    float DistanceToTurn = 10;
    InvisibilitySettings Invisibility;
};

}  // namespace Drovenix::Gameplay
