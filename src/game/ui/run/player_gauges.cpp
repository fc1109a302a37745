/*
 * Two gauges hover at an offset from the player: a life bar and a row of magazine icons. Both
 * learn of the player from GameManager, hold one at a time and let go of it through Release before
 * taking another, which keeps their handlers paired. Values arrive through events, while the
 * position is rewritten in LateUpdate once the game has started.
 */
#include "game/ui/run/player_gauges.h"

#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/run/game_manager.h"
#include "game/run/player.h"
#include "game/weapons/machine_gun.h"
#include "game/weapons/weapon_inventory.h"

namespace Drovenix::UI {

namespace {
const auto registeredLife = RegisterClass<PlayerLife>("PlayerLife");
const auto registeredBullets = RegisterClass<MinigunBullets>("MinigunBullets");

using Gameplay::GameManager;
using Gameplay::Stat;

// The result points into the player's own Stats map, so it is good only as long as that entry
// lives. It is null without a player or without a life stat, and callers test for that.
Stat* LifeOf(Gameplay::Player* player) {
    if (!player) return nullptr;
    auto found = player->Stats.find(Stat::StatType::life);
    return found == player->Stats.end() ? nullptr : &found->second;
}

void Follow(SceneObject& gauge, const Ref<Gameplay::Player>& player, Vec3 offset) {
    const GameManager* manager = GameManager::Instance();
    if (!player || !manager || !manager->IsGameStarted()) return;
    gauge.SetPosition(player->Object().Position() + offset);
}
}  // namespace

void PlayerLife::Describe(Schema<PlayerLife>& schema) {
    schema.Field("positionOffset", &PlayerLife::positionOffset)
        .Field("bar", &PlayerLife::bar)
        .Field("barFill", &PlayerLife::barFill)
        .Field("godModeIcon", &PlayerLife::godModeIcon);
}

Color PlayerLife::LifeColor(float share) {
    const Color empty = Color::Hex(0xff4d6d), half = Color::Hex(0xffd84a), full = Color::Hex(0x58d65c);
    const float t = Clamp01(share);
    return t < 0.5f ? Lerp(empty, half, t * 2) : Lerp(half, full, (t - 0.5f) * 2);
}

void PlayerLife::OnEnable() {
    GameManager::OnPlayerSpawned.Add(this, &PlayerLife::HandlePlayerSpawned);
    GameManager::OnGameEnded.Add(this, &PlayerLife::HandleGameEnded);
    if (SceneObject* icon = godModeIcon.Get()) icon->SetActive(false);
}

void PlayerLife::OnDisable() {
    GameManager::OnPlayerSpawned.Remove(this, &PlayerLife::HandlePlayerSpawned);
    GameManager::OnGameEnded.Remove(this, &PlayerLife::HandleGameEnded);
    Release();
}

// The run announces its player again when the cards before play close;
// a second subscription would move the bar twice per change.
void PlayerLife::HandlePlayerSpawned(Gameplay::Player& spawned) {
    if (player.Get() == &spawned) return;
    // Must run before the member is overwritten, since Release reaches the old player's stat
    // through it.
    Release();
    player = &spawned;
    if (SceneObject* shown = bar ? &bar->Object() : nullptr) shown->SetActive(true);
    if (Stat* life = LifeOf(&spawned)) {
        life->OnStatUpdated.Add(this, &PlayerLife::OnLifeUpdated);
        // Fills the bar at once instead of waiting for the first change; the zero deltas leave its
        // width alone.
        OnLifeUpdated(life->Value(), life->MaxValue(), 0, 0);
    }
    spawned.OnGodModeON.Add(this, &PlayerLife::HandleGodModeOn);
}

void PlayerLife::Release() {
    if (Stat* life = LifeOf(player.Get())) life->OnStatUpdated.Remove(this, &PlayerLife::OnLifeUpdated);
    if (Gameplay::Player* followed = player.Get()) followed->OnGodModeON.Remove(this, &PlayerLife::HandleGodModeOn);
    player = nullptr;
}

void PlayerLife::OnLifeUpdated(float value, float maxValue, float, float maxValueDelta) {
    // The old maximum is the new one minus the delta: a drop from 100 to 80 comes with -20, so the
    // width is multiplied by 80 / 100.
    if (maxValueDelta < 0 && maxValue > 0)
        if (eng::RectTransform* frame = bar.Get()) frame->sizeDelta.x *= maxValue / (maxValue - maxValueDelta);
    // A maximum of zero shows as an empty bar and avoids a division by zero.
    const float share = maxValue > 0 ? value / maxValue : 0;
    if (eng::Image* fill = barFill.Get()) {
        fill->SetFillAmount(share);
        fill->color = LifeColor(share);
    }
}

void PlayerLife::HandleGodModeOn(float time) {
    SceneObject* icon = godModeIcon.Get();
    if (!icon) return;
    icon->SetActive(true);
    // The delayed call keeps a Ref and tests it, because the icon may be gone when the time is up.
    Ref<SceneObject> shown(icon);
    DelayedCall(this, time, [shown] {
        if (shown) shown->SetActive(false);
    });
}

void PlayerLife::HandleGameEnded(const Brackenspire::Data::EndGameData&) {
    if (SceneObject* shown = bar ? &bar->Object() : nullptr) shown->SetActive(false);
    Release();
}

void PlayerLife::LateUpdate() { Follow(Object(), player, positionOffset); }

void MinigunBullets::Describe(Schema<MinigunBullets>& schema) {
    schema.Field("playerData", &MinigunBullets::playerData)
        .Field("bulletsContainer", &MinigunBullets::bulletsContainer)
        .Field("bullets", &MinigunBullets::bullets)
        .Field("positionOffset", &MinigunBullets::positionOffset);
}

void MinigunBullets::OnEnable() {
    GameManager::OnPlayerSpawned.Add(this, &MinigunBullets::HandlePlayerSpawned);
    GameManager::OnGameEnded.Add(this, &MinigunBullets::HandleGameEnded);
}

void MinigunBullets::OnDisable() {
    GameManager::OnPlayerSpawned.Remove(this, &MinigunBullets::HandlePlayerSpawned);
    GameManager::OnGameEnded.Remove(this, &MinigunBullets::HandleGameEnded);
    // The magazine event belongs to the MachineGun class and not to a player, so Release does not
    // cover it.
    Weapons::MachineGun::OnMachineGunMagazineUpdated.Remove(this, &MinigunBullets::OnMagazineUpdated);
    Release();
}

void MinigunBullets::HandlePlayerSpawned(Gameplay::Player& spawned) {
    if (player.Get() == &spawned) return;
    Release();
    player = &spawned;
    Weapons::WeaponInventory* inventory = spawned.WeaponsInventory.Get();
    if (!inventory) return;
    inventory->OnWeaponEquiped.Add(this, &MinigunBullets::HandleWeaponEquiped);
    // The first weapon in the player data is taken as the main one. If the inventory already holds
    // it, the icons are set now; otherwise they wait for the equip event.
    if (!playerData || playerData->Weapons().empty()) return;
    if (Weapons::Weapon* main = inventory->GetWeaponByName(playerData->Weapons().front().Id)) Reset(*main);
}

void MinigunBullets::Release() {
    if (Gameplay::Player* followed = player.Get())
        if (Weapons::WeaponInventory* inventory = followed->WeaponsInventory.Get())
            inventory->OnWeaponEquiped.Remove(this, &MinigunBullets::HandleWeaponEquiped);
    player = nullptr;
}

// Every machine gun taken on is shown and followed, the second one too.
void MinigunBullets::Reset(Weapons::Weapon& weapon) {
    // Removing first keeps one subscription when another machine gun arrives, and ends it when the
    // new weapon is of another kind.
    Weapons::MachineGun::OnMachineGunMagazineUpdated.Remove(this, &MinigunBullets::OnMagazineUpdated);
    const bool gun = weapon.Name == Brackenspire::WeaponType::MachineGun;
    if (SceneObject* container = bulletsContainer.Get()) container->SetActive(gun);
    if (!gun) return;
    Weapons::MachineGun::OnMachineGunMagazineUpdated.Add(this, &MinigunBullets::OnMagazineUpdated);
    if (weapon.Is<Weapons::MachineGun>()) OnMagazineUpdated(static_cast<Weapons::MachineGun&>(weapon).Magazine());
}

void MinigunBullets::OnMagazineUpdated(int magazine) {
    // A magazine of 3 with five icons lights indices 0 to 2; a magazine larger than the list
    // lights all of them.
    for (int i = 0; i < static_cast<int>(bullets.size()); ++i)
        if (SceneObject* icon = bullets[i].Get()) icon->SetActive(i < magazine);
}

void MinigunBullets::HandleGameEnded(const Brackenspire::Data::EndGameData&) { Release(); }

void MinigunBullets::LateUpdate() {
    if (SceneObject* container = bulletsContainer.Get(); container && container->ActiveSelf())
        Follow(Object(), player, positionOffset);
}

}  // namespace Drovenix::UI
