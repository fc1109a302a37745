#pragma once

#include <unordered_map>
#include <vector>

#include "game/common/character_fwd.h"
#include "game/loot/loot_object.h"

namespace eng {
class AudioSource;
}

namespace Drovenix::Loot {

/// A bomb lying where it dropped. Its wide circle gathers every unit that
/// touches it; once something reaches its fuse it burns on engine time, goes
/// off, hurts every gathered unit still about, and is gone. It never flies.
class LootBomb final : public LootObject {
public:
    static void Describe(Schema<LootBomb>& schema);

    /// Just before the blast: the screen flashes.
    static inline Event<> OnBombPreExplode;
    /// The blast itself.
    static inline Event<> OnBombExplode;

    void ExecuteEnterTriggerAction(Body2D& triggerBody, Character& triggeredCharacter) override;
    void ExecuteTriggerAction(Body2D& otherBody, Character& character) override;
    /// Lights the fuse; a lit fuse is not lit again.
    void StartExplosion();

    bool WaitingToExplode() const { return waitingToExplode; }
    std::size_t Gathered() const { return objetives.size(); }

    float timeForExplode = 1;  ///< Seconds before the last 0.3 s of the fuse.
    Ref<Gameplay::Animator2D> animator;
    /// The hiss of the lit fuse.
    Ref<AudioSource> fuseSound;

private:
    void Gather(Character& character);
    Routine Explode();

    /// In the order they came, so one seed blasts them alike.
    std::vector<Ref<Character>> objetives;
    std::unordered_map<const Character*, std::size_t> gathered;
    bool waitingToExplode = false;
};

/// The fuse of a bomb: a small circle of its own beside it, lit by the first
/// unit that walks in.
class BombExplodeTrigger final : public Component, public Gameplay::IOnEnterTrigger {
public:
    static void Describe(Schema<BombExplodeTrigger>& schema);

    void ExecuteEnterTriggerAction(Body2D& triggerBody, Character& triggeredCharacter) override;

    Ref<LootBomb> bomb;
};

}  // namespace Drovenix::Loot
