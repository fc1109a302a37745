#pragma once

#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "game/weapons/aimed_gun.h"
#include "game/weapons/shots/bazooka_missile.h"

namespace Drovenix::Weapons {

/// One level of the bazooka.
struct BazookaRow {
    float Damage = 30;
    float ShootTime = 3;
    int MaxMarkedEnemies = 1;
    float ScaleFactor = 1;
    static void Describe(Schema<BazookaRow>& schema);
};
/// Level rows of the bazooka.
using SOBazookaProgression = SOWeaponProgressionOf<BazookaRow>;

/// The player's bazooka. Between salvos it locks on to the objectives
/// nearest to the player one by one, every `markTime` game seconds, up to
/// `maxMarkedEnemies`, and shows a mark over each. Each cooldown it fires one
/// homing missile per lock (a locked boss draws the whole salvo) and sends
/// the missiles it did not need straight ahead, `burstTime` real seconds
/// apart; then the locks are released. A lock holds wherever its unit goes
/// while the unit lives and stays in the scene.
class Bazooka final : public AimedGun {
public:
    static void Describe(Schema<Bazooka>& schema);

    /// The weapon's name, at every new lock.
    static inline Event<const std::string&> OnTargetLock;

    void SetLevel(int value) override;
    SOWeaponProgression* Progresion() const override { return progression; }
    void ExecuteTriggerAction(Body2D& weaponTrigger, Character& triggeredCharacter) override;

    void UseWeapon();
    /// Every direction is accepted, and the area sits on the weapon, twice as wide.
    void SetSureShots();

    bool Marked(const Character& character) const;
    std::size_t MarkedCount() const { return markedObjetives.Size(); }
    std::size_t MarksShown() const { return visualMarks.size(); }
    /// The shot template as the missile it must be; null without one.
    BazookaMissile* Missile() const;

    float PasiveAreaSize = 0;
    float PasiveAreaDamage = 0;
    float ScaleFactor = 1;
    Ref<SceneObject> visualMark;
    float visualMarkScaleFactor = 15;
    SOBazookaProgression* progression = nullptr;
    int maxMarkedEnemies = 0;
    float markTime = 1;  ///< Game seconds between two locks.
    Ref<AudioSource> shotAudio;

private:
    void Awake() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    void Purge();
    void MarkNearest();
    void DropMark(ObjectId id);
    void Fire(Body2D* target);

    float lastMarkTime = 0;
    float projectileScaleFactorBase = 1;
    float projectileRadioBase = 0;
    float areaRadioBase = 0;
    RefSet<Character> markedObjetives;
    std::vector<Ref<Character>> objetivesToRemove;
    struct VisualMark {
        ObjectId character;
        Ref<SceneObject> mark;
    };
    std::vector<VisualMark> visualMarks;
    int projectileIndex = 0;
};

}  // namespace Drovenix::Weapons
