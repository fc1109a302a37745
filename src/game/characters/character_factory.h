#pragma once

#include <memory>
#include <vector>

#include "engine/core/object_pool.h"
#include "game/common/assets_fwd.h"
#include "game/common/character_fwd.h"
#include "game/common/engine.h"

namespace Drovenix::Gameplay {

/// Turns a character definition into a live unit. Ordinary enemies come from
/// a pool of controllers copied from one enemy template, so hundreds can die
/// and come back without new objects; bosses, semi-bosses and the player are
/// copies of the template the caller passes. A unit handed back waits until
/// the end of the frame, inactive, before it can be taken again, and comes
/// back with its look and loot reset.
class CharacterFactory final : public Component {
public:
    static constexpr std::size_t PoolCapacity = 600;

    static void Describe(Schema<CharacterFactory>& schema);

    static inline Event<> OnEliteSpawned;

    CharacterController* GetCharacter(SOCharacterData& data, const CharacterController* characterTemplate, bool isEnemy,
                                      bool isBoss, bool isSemiBoss, int bossIndex);
    /// The chapter that scales enemies: the level's number on a regular map,
    /// the profile's chapter + 2 on a daily challenge, else 1; within [1, 28].
    int GetChapterNumber() const;
    void OnEnemyRemoved(CharacterController& controller);
    std::size_t IdleCount() const { return pool ? pool->IdleCount() : 0; }

    Brackenspire::Data::Gameplay::SOPlayerData* playerData = nullptr;
    SOIngameGears* objectsDataBase = nullptr;
    Ref<CharacterController> enemyTemplate;
    Ref<SceneObject> externalShadow;
    Ref<SceneObject> bossExternalShadow;

private:
    void Awake() override;
    void LateUpdate() override;

    CharacterController* CreateAlien();
    void OnTakeFromPool(CharacterController& controller);
    void OnAlienDestroy(CharacterController& controller);
    void AttachInput(CharacterController& controller, SOCharacterData& data);
    /// Gives a pooled enemy the fading of its definition, or takes away the
    /// fading of its last use.
    static void AttachInvisibility(CharacterController& controller, const SOCharacterData& data);
    static void DetachInvisibility(CharacterController& controller);

    std::unique_ptr<ObjectPool<CharacterController>> pool;
    std::vector<Ref<CharacterController>> returnedAliens;
    Subscription removals;
};

}  // namespace Drovenix::Gameplay
