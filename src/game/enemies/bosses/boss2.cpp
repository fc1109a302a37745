/*
 * Alternates chases and attacks for a boss whose wind-up, attack, rest and chase lengths are drawn
 * from ranges. Chase picks the attack and shows its zone, RestOrWindUp times the pauses on both
 * sides of it, and AttackStep ends it by clearing the attack number. The time fields hand over to
 * one another, the end of one span being the start of the next, and -1 marks one that is still to
 * be drawn. The controller picks the state, clip and weapon from the attack number.
 */
#include "game/enemies/bosses/boss2.h"

#include <cctype>
#include <cmath>
#include <string>

#include "engine/core/random.h"
#include "game/characters/animator_2d.h"
#include "game/characters/character.h"
#include "game/enemies/bosses/boss_tools.h"
#include "game/run/game_time.h"
#include "game/weapons/weapon.h"

namespace Drovenix::Gameplay {

namespace {
const bool registered = RegisterClasses<CIBoss2AI, Boss2Controller>();

/// An attack's plan under its names in content, which carry the attack's
/// name ("poisonAttackTimes", "runTimesAfterPoisonAttack", ...) and number
/// ("zoneAttack1").
void DescribeAttack(Schema<CIBoss2AI>& schema, CIBoss2AI::AttackPlan CIBoss2AI::*plan, const std::string& name,
                    int number) {
    std::string lowered = name;
    // The cast matters because tolower is undefined for negative char values.
    lowered[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(lowered[0])));
    schema.Field(lowered + "AttackTimes", plan, &CIBoss2AI::AttackPlan::times)
        .Field("runTimesAfter" + name + "Attack", plan, &CIBoss2AI::AttackPlan::runTimesAfter)
        .Field("idleTimesBefore" + name + "Attack", plan, &CIBoss2AI::AttackPlan::idleTimesBefore)
        .Field("idleTimesAfter" + name + "Attack", plan, &CIBoss2AI::AttackPlan::idleTimesAfter)
        .Field("zoneAttack" + std::to_string(number), plan, &CIBoss2AI::AttackPlan::zone);
}
}  // namespace

void CIBoss2AI::Describe(Schema<CIBoss2AI>& schema) {
    schema.Base<CIBossAI>().Field("randomAttack", &CIBoss2AI::randomAttack);
    DescribeAttack(schema, &CIBoss2AI::poisonAttack, "Poison", 1);
    DescribeAttack(schema, &CIBoss2AI::patternAttack, "Pattern", 2);
}

void CIBoss2AI::Chase() {
    if (!BossTools::ThePlayer(*this)) {
        moveVector = {0, 0};
        return;
    }
    moveVector = BossTools::DirectionToPlayer(Object());
    const float now = GameNow();
    if (!(now > runStartTime + runTime)) return;
    // Clearing this makes RestOrWindUp draw a new wind-up; an old value would already be past and
    // release the attack at once.
    attackStartTime = -1;
    runTime = -1;
    idleForAttack = true;
    if (randomAttack)
        attack = 1 + static_cast<int>(std::nearbyint(Random::Value()));
    else
        attack = lastAttack == 1 ? 2 : 1;
    idleStartTime = now;
    moveVector = {0, 0};
    SetActiveIfThere(Plan(attack).zone, true);
}

void CIBoss2AI::RestOrWindUp() {
    moveVector = {0, 0};
    const float now = GameNow();
    const bool player = BossTools::ThePlayer(*this) != nullptr;
    if (idleForAttack) {
        // The draw is made once and stored as a time: idle from 20 with a draw of 1.2 gives 21.2.
        // Drawing on every frame would keep moving the end.
        if (attackStartTime == -1) attackStartTime = idleStartTime + BossTools::Drawn(Plan(attack).idleTimesBefore);
        if (attackStartTime < now && player) {
            attacking = true;
            // Reset so that AttackStep draws the attack's end on its first call.
            idleStartTime = -1;
            SetActiveIfThere(poisonAttack.zone, false);
            SetActiveIfThere(patternAttack.zone, false);
        }
        return;
    }
    const AttackPlan& last = Plan(lastAttack);
    // This is the time the rest ends and also the start from which Chase counts runTime.
    if (runStartTime == -1) runStartTime = idleStartTime + BossTools::Drawn(last.idleTimesAfter);
    attacking = false;
    // Without a player the rest goes on past its time, and the boss stays where it is.
    if (runStartTime < now && player) {
        idleStartTime = -1;
        runTime = BossTools::Drawn(last.runTimesAfter);
        moveVector = BossTools::DirectionToPlayer(Object());
    }
}

// The attack's end is also the start of the rest that follows.
void CIBoss2AI::AttackStep(int which) {
    // An attack begun at 21.2 with a draw of 3.5 ends at 24.7, and the rest is counted from there.
    if (idleStartTime == -1) idleStartTime = attackStartTime + BossTools::Drawn(Plan(which).times);
    if (!(GameNow() > idleStartTime)) return;
    lastAttack = which;
    attack = 0;
    idleForAttack = false;
    runStartTime = -1;
}

void Boss2Controller::Describe(Schema<Boss2Controller>& schema) {
    schema.Base<BossController>()
        .Field("attack1Weapon", &Boss2Controller::attack1Weapon)
        .Field("attack2Weapon", &Boss2Controller::attack2Weapon);
}

void Boss2Controller::BeginAttack(int attack) {
    if (attack == 1) {
        currentState = State::attackA;
        animator->PlayAnimation("AttackA");
        currentWeapon = BossTools::Equip(*character, attack1Weapon, true);
    } else if (attack == 2) {
        // The state, not the clip, decides which attack step the mind runs next.
        currentState = State::attackB;
        animator->PlayAnimation("AttackA");
        currentWeapon = BossTools::Equip(*character, attack2Weapon, false);
    }
}

}  // namespace Drovenix::Gameplay
