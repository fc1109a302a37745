/*
 * Swings bursts of sword slashes along the owner's last movement. Update tracks that direction and
 * starts an Attack routine each time the period runs out; the routine spaces the slashes on the
 * game clock, and CreateProjectile scatters each one. The template serves both swords, which
 * differ in their slash type.
 */
#include "game/items/gadgets/sword_items.h"

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <cmath>

#include "engine/core/random.h"
#include "game/characters/character.h"
#include "game/common/vectors.h"
#include "game/run/game_time.h"

namespace Drovenix::Items {

namespace {
const bool registered = RegisterClasses<SwordBroken, SwordFixed>();
const auto registeredTable = RegisterClass<SOSwordItemProgression>("SOSwordItemProgression");

template <class Sword>
void DescribeSword(Schema<Sword>& schema) {
    schema.template Base<Item>()
        .Field("progression", &Sword::progression)
        .Field("slash", &Sword::slash)
        .Field("ratio", &Sword::ratio)
        .Field("hits", &Sword::hits)
        .Field("hitsInterval", &Sword::hitsInterval)
        .Field("angleMax", &Sword::angleMax);
}
}  // namespace

template <class Slash>
void SwordOf<Slash>::Update() {
    if (const Character* owner = this->Owner(); owner && owner->Body()) {
        const Vec2 velocity = owner->Body()->Velocity();
        // The limit is on the squared speed, so it means 0.00001 units a second. Below it the last
        // direction is kept, which also spares Unit a vector of zero length.
        if (glm::dot(velocity, velocity) >= 1e-10f) direction = Unit(velocity);
    }
    // The period is the sword's alone: no cooldown factor scales it.
    const float now = Gameplay::GameNow();
    if (!(now > lastAttackTime + ratio)) return;
    // Counting from now, not from the missed due time, means a long frame delays later attacks and
    // does not bunch them up.
    lastAttackTime = now;
    this->StartRoutine(Attack());
}

template <class Slash>
Routine SwordOf<Slash>::Attack() {
    // The members are read again after each wait, so a row applied in mid-attack changes the
    // slashes still to come.
    for (int i = 0; i < hits; ++i) {
        CreateProjectile();
        const float wait = hitsInterval;
        co_await Gameplay::WaitForGameTime(wait);
    }
}

template <class Slash>
void SwordOf<Slash>::CreateProjectile() {
    if (!slash) return;
    const float a = glm::radians(eng::Random::Range(-angleMax, angleMax));
    // A plain rotation of the direction by the scatter angle: (1, 0) turned by 15 degrees becomes
    // about (0.97, 0.26), with its length unchanged.
    attackDirection = {direction.x * std::cos(a) - direction.y * std::sin(a),
                       direction.x * std::sin(a) + direction.y * std::cos(a)};
    Slash& made = Instantiate(*slash, nullptr);
    made.Setup(*this, attackDirection);
}

template <class Slash>
void SwordOf<Slash>::ApplyRow(const Row& row) {
    damage = row.Damage;
    ratio = row.Ratio;
    hits = row.Hits;
    hitsInterval = row.HitInterval;
}

// The member bodies live in this source file, so each slash type used elsewhere needs its
// instantiation here or it will not link.
template class SwordOf<Weapons::BrokenSwordSlash>;
template class SwordOf<Weapons::FixedSwordSlash>;

void SwordRow::Describe(Schema<SwordRow>& schema) {
    schema.Field("Damage", &SwordRow::Damage)
        .Field("Ratio", &SwordRow::Ratio)
        .Field("Hits", &SwordRow::Hits)
        .Field("HitInterval", &SwordRow::HitInterval);
}

void SwordBroken::Describe(Schema<SwordBroken>& schema) { DescribeSword(schema); }
void SwordFixed::Describe(Schema<SwordFixed>& schema) { DescribeSword(schema); }

}  // namespace Drovenix::Items
