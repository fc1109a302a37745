/*
 * Keeps the gauges that go with the player: life, machine gun magazine, laser energy and main
 * weapon reload, plus the heal numbers. The life, magazine and reload gauges take the player from
 * OnPlayerSpawned, ignore a repeat for the one they hold, and subscribe to its stat or inventory;
 * the laser bar listens to static pistol events instead. Events change fills and visibility, and
 * LateUpdate moves the gauges through the shared Follow helper. The laser bar and the object in
 * playerMainWeaponSpeed trade places as a pistol is equipped and unequipped.
 */
#include "game/ui/run/hud/player_gauges.h"

#include <cmath>

#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets/image.h"
#include "engine/ui/widgets/text.h"
#include "game/characters/mech_controller.h"
#include "game/run/game_manager.h"
#include "game/run/game_time.h"
#include "game/run/player.h"
#include "game/run/run_context.h"
#include "game/ui/kit/names.h"
#include "game/weapons/laser_pistol.h"
#include "game/weapons/machine_gun.h"
#include "game/weapons/weapon_inventory.h"

namespace Drovenix::UI {

namespace {
const bool registered =
    RegisterClasses<PlayerLife, MinigunBullets, LaserEnergyBar, PlayerMainWeaponSpeed, PlayerLifeChargeUI>();

using Gameplay::Stat;

// Puts a gauge at the player's position plus its offset. Without a player, or before the run has
// started, the gauge stays where it is.
void Follow(SceneObject& gauge, const Ref<Gameplay::Player>& player, Vec3 offset) {
    if (!player || !Gameplay::RunContext::StartedIn(*player)) return;
    gauge.SetPosition(player->Object().Position() + offset);
}
}  // namespace

void PlayerLife::Describe(Schema<PlayerLife>& schema) {
    schema.Field("positionOffset", &PlayerLife::positionOffset)
        .Field("bar", &PlayerLife::bar)
        .Field("barFill", &PlayerLife::barFill)
        .Field("barFillRect", &PlayerLife::barFillRect)
        .Field("godModeIcon", &PlayerLife::godModeIcon);
}

Color PlayerLife::LifeColor(float share) {
    const Color empty = Color::Hex(0xff4d6d), half = Color::Hex(0xffd84a), full = Color::Hex(0x58d65c);
    const float t = Clamp01(share);
    // Two blends meet at one half: a share of 0.25 is midway between empty and half, 0.75 midway
    // between half and full. Shares outside 0 to 1 are clamped first.
    return t < 0.5f ? Lerp(empty, half, t * 2) : Lerp(half, full, (t - 0.5f) * 2);
}

void PlayerLife::Awake() {
    // Remembers how much narrower the fill is than its frame, such as 200 - 190 = 10, so that
    // OnLifeUpdated can keep that margin when it resizes the frame.
    if (bar && barFillRect) fillInset = bar->Size().x - barFillRect->Size().x;
}

void PlayerLife::OnEnable() {
    run += GameManager::OnPlayerSpawned.Subscribe(this, &PlayerLife::OnPlayerSpaned);
    run += GameManager::OnGameEnded.Subscribe(this, &PlayerLife::HandleGameEnded);
    if (SceneObject* icon = godModeIcon.Get()) icon->SetActive(false);
}

void PlayerLife::OnDisable() {
    run.Clear();
    Release();
}

// The run announces its player again when the cards before play close;
// a second subscription would move the bar twice per change.
void PlayerLife::OnPlayerSpaned(Gameplay::Player& spawned) {
    if (player.Get() == &spawned) return;
    // Drops the former player's subscriptions before the new ones are added; otherwise two players
    // would drive one bar.
    Release();
    player = &spawned;
    if (SceneObject* shown = bar ? &bar->Object() : nullptr) shown->SetActive(true);
    if (Stat* life = spawned.GetStat(Stat::StatType::life)) {
        followed += life->OnStatUpdated.Subscribe(this, &PlayerLife::OnLifeUpdated);
        // Draws the current life at once instead of waiting for the first change. The zero deltas
        // keep the frame from being resized.
        OnLifeUpdated(life->Value(), life->MaxValue(), 0, 0);
    }
    followed += spawned.OnGodModeON.Subscribe(this, &PlayerLife::HandleGodModeOn);
}

void PlayerLife::Release() {
    // Lets go of the player but leaves the run subscriptions, so a later spawn is still heard.
    // With player null, even the same player is then taken up afresh.
    followed.Clear();
    player = nullptr;
}

void PlayerLife::OnLifeUpdated(float value, float maxValue, float, float maxValueDelta) {
    if (maxValueDelta < 0 && maxValue > 0)
        if (eng::RectTransform* frame = bar.Get()) {
            // maxValue - maxValueDelta is the former maximum. A drop from 100 to 80 has a delta of
            // -20, so the factor is 80 / 100 and a frame 200 wide becomes 160; with an inset of 10
            // the fill is set to 150.
            frame->sizeDelta.x *= maxValue / (maxValue - maxValueDelta);
            if (eng::RectTransform* fillRect = barFillRect.Get()) fillRect->SetSize(0, frame->Size().x - fillInset);
        }
    // A maximum of zero gives an empty bar instead of a division by zero.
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
    // The delayed call holds a Ref and checks it, since the icon may be gone by the time it runs.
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
    run += GameManager::OnPlayerSpawned.Subscribe(this, &MinigunBullets::HandlePlayerSpawned);
    run += GameManager::OnGameEnded.Subscribe(this, &MinigunBullets::HandleGameEnded);
}

void MinigunBullets::OnDisable() {
    run.Clear();
    // Release does not touch the magazine subscription, so it is reset here separately.
    magazine.Reset();
    Release();
}

void MinigunBullets::HandlePlayerSpawned(Gameplay::Player& spawned) {
    if (player.Get() == &spawned) return;
    Release();
    player = &spawned;
    Weapons::WeaponInventory* inventory = spawned.WeaponsInventory.Get();
    if (!inventory) return;
    equipped = inventory->OnWeaponEquiped.Subscribe(this, &MinigunBullets::HandleWeaponEquiped);
    if (!playerData || playerData->Weapons().empty()) return;
    // The first entry of playerData is the main weapon. It may be in the inventory before this
    // gauge subscribed, so it is looked up here rather than awaited as an event.
    if (Weapons::Weapon* main = inventory->GetWeaponByName(playerData->Weapons().front().Id)) Reset(*main);
}

void MinigunBullets::Release() {
    equipped.Reset();
    player = nullptr;
}

// Every machine gun taken on is shown and followed, the second one too.
void MinigunBullets::Reset(Weapons::Weapon& weapon) {
    // Ends the former subscription before the type is checked, so a weapon that is not a machine
    // gun leaves none behind.
    magazine.Reset();
    const bool gun = weapon.Name == Brackenspire::WeaponType::MachineGun;
    if (SceneObject* container = bulletsContainer.Get()) container->SetActive(gun);
    if (!gun) return;
    suscribedToMagazineUpdate = true;
    magazine = Weapons::MachineGun::OnMachineGunMagazineUpdated.Subscribe(this, &MinigunBullets::OnMagazineUpdated);
    // Shows the current magazine at once; the event only reports later updates.
    if (weapon.Is<Weapons::MachineGun>()) OnMagazineUpdated(static_cast<Weapons::MachineGun&>(weapon).Magazine());
}

void MinigunBullets::OnMagazineUpdated(int magazine) {
    // With 6 icons and 4 bullets, icons 0 to 3 are on and 4 and 5 are off; more bullets than icons
    // simply turns them all on. The parameter hides the subscription member of the same name.
    for (int i = 0; i < static_cast<int>(bullets.size()); ++i)
        if (SceneObject* icon = bullets[i].Get()) icon->SetActive(i < magazine);
}

void MinigunBullets::HandleGameEnded(const Brackenspire::Data::EndGameData&) { Release(); }

void MinigunBullets::LateUpdate() {
    if (SceneObject* container = bulletsContainer.Get(); container && container->ActiveSelf())
        Follow(Object(), player, positionOffset);
}

// ---- Laser energy ----------------------------------------------------------------

void LaserEnergyBar::Describe(Schema<LaserEnergyBar>& schema) {
    schema.Field("playerMainWeaponSpeed", &LaserEnergyBar::playerMainWeaponSpeed)
        .Field("positionOffset", &LaserEnergyBar::positionOffset)
        .Field("bar", &LaserEnergyBar::bar)
        .Field("barFill", &LaserEnergyBar::barFill)
        .Field("chargeColor", &LaserEnergyBar::chargeColor)
        .Field("dischargeTime", &LaserEnergyBar::dischargeTime);
}

void LaserEnergyBar::Awake() {
    // Subscribed from Awake to OnDestroy, not between enable and disable, so the pistol and mech
    // state is still tracked while this component is disabled.
    lasers += Weapons::LaserPistol::OnLaserEquiped.Subscribe(this, &LaserEnergyBar::OnLaserEquiped);
    lasers += Weapons::LaserPistol::OnLaserUnequiped.Subscribe(this, &LaserEnergyBar::OnLaserUnequiped);
    lasers += Weapons::LaserPistol::OnLaserCharged.Subscribe(this, &LaserEnergyBar::OnLaserCharged);
    lasers += Gameplay::MechController::OnMechActivationUpdated.Subscribe(this, &LaserEnergyBar::OnMechActivation);
}

void LaserEnergyBar::OnDestroy() {
    lasers.Clear();
    Follow(nullptr);
}

void LaserEnergyBar::Follow(Weapons::LaserPistol* pistol) {
    // Clearing first means at most one pistol drives the bar. Passing null just stops following.
    followed.Clear();
    laserPistol = pistol;
    if (!pistol) return;
    followed += pistol->OnLaserShoot.Subscribe(this, &LaserEnergyBar::OnLaserShoot);
    followed += pistol->OnLaserEmpty.Subscribe(this, &LaserEnergyBar::OnLaserEmpty);
}

// The mech's rockets stand in for the survivor's guns while it rides: the
// pistol's energy is not what fires, so its gauge hides until the ride ends.
void LaserEnergyBar::OnMechActivation(bool on) {
    riding = on;
    // After the ride the bar returns only if a pistol is still followed.
    if (SceneObject* shown = bar.Get()) shown->SetActive(!riding && laserPistol);
}

void LaserEnergyBar::OnLaserEquiped(Weapons::LaserPistol& pistol) {
    Follow(&pistol);
    // A pistol equipped during a ride is followed but stays hidden; OnMechActivation shows its bar
    // when the ride ends.
    if (SceneObject* shown = bar.Get()) shown->SetActive(!riding);
    if (SceneObject* reload = playerMainWeaponSpeed.Get()) reload->SetActive(false);
    player = Gameplay::RunContext::PlayerOf(*this);
    if (eng::Image* fill = barFill.Get()) fill->SetFillAmount(1);
}

void LaserEnergyBar::OnLaserUnequiped(Weapons::LaserPistol& pistol) {
    // When a new pistol is equipped before the former one is taken off, the late event for the
    // former must not hide the new one's bar.
    if (laserPistol.Get() != &pistol) return;
    Follow(nullptr);
    if (SceneObject* shown = bar.Get()) shown->SetActive(false);
    if (SceneObject* reload = playerMainWeaponSpeed.Get()) reload->SetActive(true);
}

void LaserEnergyBar::OnLaserShoot(int value, int total) {
    eng::Image* fill = barFill.Get();
    // Shots during a refill are ignored, since a tween would fight the routine over the same fill.
    if (!fill || total <= 0 || refilling) return;
    // The new tween starts from the fill as it stands, so stopping the former one midway causes no
    // jump. With 15 of 20 left the target is 0.75, reached over dischargeTime; the casts keep the
    // division from truncating to 0.
    fillTween.Kill();
    Ref<eng::Image> image(fill);
    fillTween = TweenTo<float>(
                    this, [image] { return image ? image->FillAmount() : 0.f; },
                    [image](float amount) {
                        if (image) image->SetFillAmount(amount);
                    },
                    static_cast<float>(value) / static_cast<float>(total), dischargeTime)
                    .SetEase(Ease::Linear);
}

void LaserEnergyBar::OnLaserEmpty(float chargeTime) { StartRoutine(Refill(chargeTime)); }

// The refill follows the game clock: it stands still while the game is paused.
Routine LaserEnergyBar::Refill(float chargeTime) {
    eng::Image* fill = barFill.Get();
    if (!fill) co_return;
    Ref<eng::Image> image(fill);
    // A discharge tween still running would overwrite the refill, so it ends before the fill is
    // emptied.
    fillTween.Kill();
    refilling = true;
    // Saved before chargeColor replaces it, to be put back once the bar is full.
    defaultColor = fill->color;
    fill->color = chargeColor;
    const float start = Gameplay::GameNow();
    fill->SetFillAmount(0);
    // Checks the image again after each frame's wait, as it can be destroyed meanwhile; the loop
    // then ends and refilling is still cleared.
    while (image && image->FillAmount() < 1) {
        // With a charge time of 2, half a game second gives 0.25. A charge time of zero fills the
        // bar at once.
        image->SetFillAmount(chargeTime > 0 ? (Gameplay::GameNow() - start) / chargeTime : 1);
        co_await NextFrame{};
    }
    refilling = false;
    if (image) image->color = defaultColor;
}

void LaserEnergyBar::LateUpdate() {
    // The member Follow hides the free helper of that name, hence the qualified call.
    if (SceneObject* shown = bar.Get(); shown && shown->ActiveSelf()) UI::Follow(Object(), player, positionOffset);
}

// ---- Reload bar ----------------------------------------------------------------

void PlayerMainWeaponSpeed::Describe(Schema<PlayerMainWeaponSpeed>& schema) {
    schema.Field("playerData", &PlayerMainWeaponSpeed::playerData)
        .Field("positionOffset", &PlayerMainWeaponSpeed::positionOffset)
        .Field("bar", &PlayerMainWeaponSpeed::bar)
        .Field("barFill", &PlayerMainWeaponSpeed::barFill)
        .Field("prestigeColor", &PlayerMainWeaponSpeed::prestigeColor);
}

bool PlayerMainWeaponSpeed::GetStartState(const Weapons::Weapon& weapon) {
    // For these two weapons OnNewWeaponEquiped hides the bar and does not subscribe to their
    // shots.
    return weapon.Name != Brackenspire::WeaponType::Electricnuts && weapon.Name != Brackenspire::WeaponType::Gatlin;
}

bool PlayerMainWeaponSpeed::UsesBar(const Weapons::Weapon& weapon) {
    return weapon.Name != Brackenspire::WeaponType::Gatlin;
}

void PlayerMainWeaponSpeed::OnEnable() {
    run += GameManager::OnPlayerSpawned.Subscribe(this, &PlayerMainWeaponSpeed::HandlePlayerSpawned);
    run += GameManager::OnGameEnded.Subscribe(this, &PlayerMainWeaponSpeed::HandleGameEnded);
}

void PlayerMainWeaponSpeed::OnDisable() {
    run.Clear();
    Unfollow();
    equipped.Clear();
}

void PlayerMainWeaponSpeed::HandlePlayerSpawned(Gameplay::Player& spawned) {
    if (player.Get() == &spawned) return;
    player = &spawned;
    Weapons::WeaponInventory* inventory = spawned.WeaponsInventory.Get();
    if (!inventory) return;
    // An evolution takes the main weapon's place: the bar follows the new one.
    equipped += inventory->OnWeaponEquiped.Subscribe(this, &PlayerMainWeaponSpeed::HandleWeaponEquiped);
    if (!playerData || playerData->Weapons().empty()) return;
    if (Weapons::Weapon* main = inventory->GetWeaponByName(playerData->Weapons().front().Id)) OnNewWeaponEquiped(*main);
}

void PlayerMainWeaponSpeed::HandleWeaponEquiped(Weapons::Weapon& weapon) {
    // Weapons other than the first entry of playerData are ignored, so secondary ones do not take
    // over the bar.
    if (playerData && !playerData->Weapons().empty() && playerData->Weapons().front().Id == weapon.Name)
        OnNewWeaponEquiped(weapon);
}

void PlayerMainWeaponSpeed::Unfollow() { shots.Reset(); }

void PlayerMainWeaponSpeed::OnNewWeaponEquiped(Weapons::Weapon& weapon) {
    // Comes before the early return below, so the former weapon's shots stop moving the bar even
    // when the new weapon has none.
    Unfollow();
    if (!GetStartState(weapon)) {
        if (SceneObject* shown = bar.Get()) shown->SetActive(false);
        return;
    }
    if (SceneObject* shown = bar.Get()) shown->SetActive(true);
    if (eng::Image* fill = barFill.Get()) {
        // Starts full, as a weapon just equipped has no reload to wait for.
        fill->SetFillAmount(1);
        fill->color = prestigeColor;
    }
    mainWeapon = &weapon;
    shots = weapon.OnMainWeaponShoot.Subscribe(this, &PlayerMainWeaponSpeed::OnMainWeaponShoot);
}

void PlayerMainWeaponSpeed::OnMainWeaponShoot(float time) {
    const Weapons::Weapon* weapon = mainWeapon.Get();
    if (!weapon || !UsesBar(*weapon)) return;
    // A reload time of zero or less hides the bar; the next shot with a positive time brings it
    // back.
    if (SceneObject* shown = bar.Get()) shown->SetActive(time > 0);
    eng::Image* fill = barFill.Get();
    if (!fill || time <= 0) return;
    // Empties the bar, then fills it evenly over the reload: with a time of 0.5 it is half full
    // after 0.25.
    fill->SetFillAmount(0);
    Ref<eng::Image> image(fill);
    fillTween = TweenTo<float>(
                    this, [image] { return image ? image->FillAmount() : 0.f; },
                    [image](float amount) {
                        if (image) image->SetFillAmount(amount);
                    },
                    1.f, time)
                    .SetEase(Ease::Linear);
}

void PlayerMainWeaponSpeed::HandleGameEnded(const Brackenspire::Data::EndGameData&) {
    if (SceneObject* shown = bar.Get()) shown->SetActive(false);
    Unfollow();
}

void PlayerMainWeaponSpeed::LateUpdate() {
    if (SceneObject* shown = bar.Get(); shown && shown->ActiveSelf()) UI::Follow(Object(), player, positionOffset);
}

// ---- Heal texts ----------------------------------------------------------------

void PlayerLifeChargeUI::Describe(Schema<PlayerLifeChargeUI>& schema) {
    schema.Field("textTime", &PlayerLifeChargeUI::textTime)
        .Field("textRatio", &PlayerLifeChargeUI::textRatio)
        .Field("textPrefab", &PlayerLifeChargeUI::textPrefab);
}

void PlayerLifeChargeUI::OnEnable() {
    spawn = GameManager::OnPlayerSpawned.Subscribe(this, &PlayerLifeChargeUI::OnPlayerSpawn);
}

void PlayerLifeChargeUI::OnDisable() {
    spawn.Reset();
    life.Clear();
    player = nullptr;
}

void PlayerLifeChargeUI::OnPlayerSpawn(Gameplay::Player& spawned) {
    // Stops listening after the first spawn, so a repeated announcement cannot subscribe to the
    // life stat twice and double the heal texts.
    spawn.Reset();
    player = &spawned;
    if (Stat* stat = spawned.GetStat(Stat::StatType::life))
        life += stat->OnStatUpdated.Subscribe(this, &PlayerLifeChargeUI::OnStatUpdated);
}

void PlayerLifeChargeUI::OnStatUpdated(float, float, float valueDelta, float) {
    // Damage and changes of the maximum alone bring no text.
    if (valueDelta > 0) OnPlayerHealed(valueDelta);
}

std::string PlayerLifeChargeUI::HealText(float life) {
    // Rounds up, so a heal of 0.2 reads "+1" rather than "+0".
    return "+" + std::to_string(static_cast<long long>(std::ceil(life)));
}

void PlayerLifeChargeUI::OnPlayerHealed(float life) {
    const float now = Gameplay::GameNow();
    const Gameplay::Player* healed = player.Get();
    // Limits how often texts appear: with textRatio 0.5 and a text at 10.0, heals before 10.5 show
    // nothing, and their amounts are not added to the next text.
    if (now < lastTextTime + textRatio || !textPrefab || !healed) return;
    lastTextTime = now;
    eng::Text& text = Instantiate(*textPrefab, &Object());
    text.SetText(HealText(life));
    text.Object().SetActive(true);
    const Vec3 at = healed->Object().Position();
    text.Object().SetPosition(Vec3{at.x, at.y, at.z - 1});
    Ref<SceneObject> shown(&text.Object());
    const Vec3 local = shown->LocalPosition();
    LocalMoveTo(*shown, Vec3{local.x, shown->Position().y + 1, local.z}, textTime).OnComplete([shown] {
        // The text removes itself when its move ends, and the Ref covers the case that it was
        // destroyed earlier.
        if (shown) eng::Destroy(*shown);
    });
}

}  // namespace Drovenix::UI
