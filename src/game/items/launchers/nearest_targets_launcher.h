#pragma once

#include <algorithm>
#include <vector>

#include "engine/animation/tween.h"
#include "game/characters/character.h"
#include "game/items/item_progression.h"
#include "game/run/game_time.h"
#include "game/weapons/shots/projectile.h"

namespace Drovenix::Items {

/// A unit that can still be aimed at: present, active and alive.
inline bool AliveTarget(const Character* unit) {
    return unit && unit->Object().ActiveInHierarchy() && unit->Life() > 0;
}

/// Where a body is aimed at: its position raised by its target offset.
inline Vec3 AimPoint(const Body2D& body) {
    const Vec3 at = body.Object().Position();
    return {at.x + body.TargetOffset.x, at.y + body.TargetOffset.y, at.z};
}

/// The columns a level of such a launcher sets (see `ApplyRow` below): the
/// shot's damage, life and speed, the seconds between attacks and the shots
/// of one.
struct NearestTargetsRow {
    float Damage = 0;
    float LifeTime = 1.5f;
    float ShootRatio = 2;
    int ProjectileCount = 1;
    float Speed = 8;
    static void Describe(Schema<NearestTargetsRow>& schema) {
        schema.Field("Damage", &NearestTargetsRow::Damage)
            .Field("LifeTime", &NearestTargetsRow::LifeTime)
            .Field("ShootRatio", &NearestTargetsRow::ShootRatio)
            .Field("ProjectileCount", &NearestTargetsRow::ProjectileCount)
            .Field("Speed", &NearestTargetsRow::Speed);
    }
};

/// A launcher that keeps the units of its circle that were on screen when
/// they came in and, each attack, throws one shot at each of the nearest,
/// `burstTime` apart in real time. Each throw leaves on its own delay: by
/// then the launcher may have been consumed, its owner or its target dead,
/// so a throw holds handles and the target's last position, never the
/// launcher itself. The boomerang and the freezing arrow are such launchers.
template <class Table, class Shot>
class NearestTargetsLauncherOf : public ItemOf<Table> {
public:
    void Shoot(int count) {
        count = std::min(count, static_cast<int>(objetives.Size()));
        if (count <= 0) return;
        // A unit gone since it came in is tested for before its body is read.
        std::vector<Ref<Character>> ordered(objetives.begin(), objetives.end());
        const auto distance = [](const Ref<Character>& unit) {
            return unit && unit->Body() ? unit->Body()->distanceToPlayer : 0.f;
        };
        std::stable_sort(ordered.begin(), ordered.end(),
                         [&](const Ref<Character>& a, const Ref<Character>& b) { return distance(a) < distance(b); });
        std::vector<ObjectId> disabledObjetives;
        Ref<NearestTargetsLauncherOf> self = this;
        for (int index = 0; index < count; ++index) {
            const Ref<Character>& target = ordered[static_cast<std::size_t>(index)];
            if (!target || !target->Object().ActiveInHierarchy() || !target->Body()) {
                disabledObjetives.push_back(target.Id());
                continue;
            }
            Ref<Character> unit = target;
            Ref<Body2D> body = target->Body();
            const Vec3 lastSeen = AimPoint(*body);
            DelayedCall(this, burstTime * static_cast<float>(index), [self, unit, body, lastSeen] {
                NearestTargetsLauncherOf* launcher = self.Get();
                if (!launcher || !launcher->projectile || !AliveTarget(launcher->Owner())) return;
                Shot& copy = Instantiate(*launcher->projectile, nullptr);
                copy.Object().SetPosition(launcher->Object().Position());
                Weapons::SizeShot(copy, launcher->scaleBase, launcher->radioBase, launcher->TransistorScale);
                launcher->Throw(copy, AliveTarget(unit.Get()) && body ? body.Get() : nullptr, lastSeen);
            });
        }
        for (ObjectId id : disabledObjetives) objetives.RemoveId(id);
        lastShootTime = Gameplay::GameNow();
    }

    void ExecuteEnterTriggerAction(Body2D&, Character& character) override {
        if (objetives.Contains(character) || !AliveTarget(&character) || !Accepts(character)) return;
        if (OnScreen(character.Object().Position2D())) objetives.Add(character);
    }
    void ExecuteExitTriggerAction(Body2D&, Character& character) override { objetives.Remove(character); }
    const ItemTargets& Objetives() const { return objetives; }

    int projectileCount = 1;
    float burstTime = 0.05f;  ///< Seconds between the throws of one attack.
    Ref<Body2D> trigger;
    float ratio = 2;  ///< Seconds between attacks.
    Ref<Shot> projectile;

protected:
    using Row = typename ItemOf<Table>::Row;

    /// The fields both launchers describe, after the item's own.
    template <class Launcher>
    static void DescribeLauncher(Schema<Launcher>& schema) {
        schema.template Base<Item>()
            .Field("projectileCount", &Launcher::projectileCount)
            .Field("burstTime", &Launcher::burstTime)
            .Field("progression", &Launcher::progression)
            .Field("trigger", &Launcher::trigger)
            .Field("ratio", &Launcher::ratio)
            .Field("projectile", &Launcher::projectile);
    }
    /// A level writes the shot template's damage, life and speed, and the
    /// launcher's rate and count.
    void ApplyRow(const Row& row) override {
        WriteShotRow(projectile, row);
        ratio = row.ShootRatio;
        projectileCount = row.ProjectileCount;
    }

    /// Sends a sized copy at the live target's body, or toward where a gone target last stood.
    virtual void Throw(Shot& copy, Body2D* target, Vec3 lastSeen) = 0;
    /// Which units of the circle may become targets, besides being alive and on screen.
    virtual bool Accepts(const Character&) const { return true; }

    void Awake() override {
        if (projectile) Weapons::TakeShotSize(*projectile, scaleBase, radioBase);
    }
    void OnEnable() override {
        lastShootTime = -ratio;
        objetives.Watch();
    }
    void OnDisable() override { objetives.Unwatch(); }
    void Start() override { this->ReadTransistorScale(); }
    void Update() override {
        if (!objetives.Empty() && this->AttackDue(lastShootTime, ratio))
            Shoot(projectileCount + this->ProjectilesAdded());
    }

    ItemTargets objetives;
    float lastShootTime = 0;
    Vec3 scaleBase{1, 1, 1};
    float radioBase = 0;
};

}  // namespace Drovenix::Items
