#pragma once

#include "game/items/item_progression.h"
#include "game/weapons/item_shots/item_bombs.h"

namespace Drovenix::Items {

/// Releases a fan of walking bombs centred on the owner's last heading every
/// `launchTime` seconds, whatever the cooldown factors. The seekers and their
/// prestige form, the tormentors, differ only in where their numbers come from.
template <class Base>
class SeekerFanOf : public Base {
public:
    int count = 1;
    float launchTime = 4;     ///< Seconds.
    float spacingAngle = 20;  ///< Degrees between neighbouring seekers.
    Ref<Weapons::Seeker> projectile;

    Vec2 OwnerVector() const { return ownerVector; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void Release();

    float lastShootTime = 0;
    float radioBase = 0;
    float scaleFactorBase = 1;
    Vec2 ownerVector{1, 0};
    float startAngle = 0;  ///< Degrees.
};

struct SeekersRow {
    float Damage = 0;
    float LaunchTime = 4;
    int Count = 1;
    static void Describe(Schema<SeekersRow>& schema);
};
using SOSeekersProgression = SOItemProgressionOf<SeekersRow>;

class SeekersLauncher final : public SeekerFanOf<ItemOf<SOSeekersProgression>> {
public:
    static void Describe(Schema<SeekersLauncher>& schema);

private:
    void ApplyRow(const Row& row) override;
};

class TormentorLauncher final : public SeekerFanOf<Item> {
public:
    static void Describe(Schema<TormentorLauncher>& schema);
};

}  // namespace Drovenix::Items
