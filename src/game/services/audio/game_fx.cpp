/*
 * Plays the game's sound effects in answer to events raised by characters, weapons, loot, zones
 * and menus, and applies the effects volume, mute and vibration settings. Named events are indexed
 * into tables once on waking; handlers look a name up there, and the play step caps how many
 * sounds of one event run together. Each sound gets a temporary object of its own, which a delayed
 * call destroys as it frees the slot. Subscriptions last from enabling to disabling.
 */
#include "game/services/audio/game_fx.h"

#include <algorithm>

#include "engine/audio/audio.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/render/camera.h"
#include "game/characters/character.h"
#include "game/characters/mech_controller.h"
#include "game/common/app_state.h"
#include "game/data/user/so_settings.h"
#include "game/enemies/blackway_area.h"
#include "game/enemies/boss_zone.h"
#include "game/enemies/camera_zoom.h"
#include "game/enemies/damage_area.h"
#include "game/enemies/modes/beacon_zone.h"
#include "game/enemies/modes/drop_zone.h"
#include "game/enemies/modes/harvest_droppable.h"
#include "game/items/item_sounds.h"
#include "game/items/launchers/afteroid_launcher.h"
#include "game/loot/chest.h"
#include "game/loot/loot_bomb.h"
#include "game/loot/loot_object.h"
#include "game/run/game_time.h"
#include "game/run/player.h"
#include "game/services/audio/audio_event.h"
#include "game/ui/menu/main/main_menu_settings.h"
#include "game/ui/run/hud/mech_button.h"
#include "game/ui/run/popups/loot_wheel_popup.h"
#include "game/ui/run/popups/pause_popup.h"
#include "game/ui/run/run_kind.h"
#include "game/weapons/bazooka.h"
#include "game/weapons/item_shots/patrol_plane.h"
#include "game/weapons/melee_weapons.h"
#include "game/weapons/shots/projectile.h"
#include "platform/device_services.h"

namespace Drovenix::Audio {

namespace {
const bool registered = RegisterClasses<GameFX>();

// When a name appears twice in the list, `emplace` keeps the first entry and ignores the later
// one. Null events are kept too, and are skipped at play time.
std::unordered_map<std::string, AudioEvent*> TableOf(const std::vector<AudioEventFX>& list) {
    std::unordered_map<std::string, AudioEvent*> table;
    for (const AudioEventFX& entry : list) table.emplace(entry.name, entry.audioEvent);
    return table;
}
}  // namespace

void AudioEventFX::Describe(eng::Schema<AudioEventFX>& schema) {
    schema.Field("name", &AudioEventFX::name).Field("audioEvent", &AudioEventFX::audioEvent);
}

void GameFX::Describe(Schema<GameFX>& schema) {
    schema.Field("MaxSimultaneusClips", &GameFX::MaxSimultaneusClips)
        .Field("settings", &GameFX::settings)
        .Field("playerData", &GameFX::playerData)
        .Field("onDieFXEvent", &GameFX::onDieFXEvent)
        .Field("weaponEventFX", &GameFX::weaponEventFX)
        .Field("projectileFXEvent", &GameFX::projectileFXEvent)
        .Field("explosionsFXEvent", &GameFX::explosionsFXEvent)
        .Field("lootFXEvent", &GameFX::lootFXEvent)
        .Field("otherFXEvent", &GameFX::otherFXEvent);
}

// The handlers search these tables and not the lists, so a list changed after this point has no
// effect on what is played.
void GameFX::Awake() {
    dieFXClipsEvents = TableOf(onDieFXEvent);
    weaponFXClipsEvents = TableOf(weaponEventFX);
    lootFXClipsEvents = TableOf(lootFXEvent);
    projectileFXClipsEvents = TableOf(projectileFXEvent);
    explosionsFXClipsEvents = TableOf(explosionsFXEvent);
    otherFXClipsEvents = TableOf(otherFXEvent);
    // The mixer group of the source on this object is passed on to each sound made later, so one
    // source in the scene decides the routing for all of them.
    if (const AudioSource* own = Get<AudioSource>()) group = own->Group();
}

// The stored volume goes to the mixer as decibels, as the settings keep it.
void GameFX::Start() {
    if (!settings) return;
    // An unset run switch counts as not muted, which leaves the decision to the stored setting.
    HandleMuted(settings->FX().Muted() || Drovenix::AppState::Get().runSoundMuted.value_or(false));
}

// The run's own sound switch mutes on top of the settings.
void GameFX::HandleMuted(bool muted) {
    // Without settings the level is 0 dB, so unmuting still gives an audible result.
    const float volume = settings ? settings->FX().Volume() : 0.f;
    eng::Audio::Mixer().SetFloat("FXVolume", muted ? AudioMixer::MutedDb : volume);
}

// The menu's switch is the stored one.
void GameFX::HandleMenuMuted(bool muted) {
    // Stored first, then applied. The pause menu's switch goes straight to `HandleMuted` instead
    // and so leaves the stored setting as it was.
    if (settings) settings->FX().Mute(muted);
    HandleMuted(muted);
}

void GameFX::HandleVibrationUpdated(bool active) {
    if (settings) settings->SetVibration(active);
}

// A slider's 0 to 1 is -80 to 0 dB; the stored volume takes the slider's value.
void GameFX::HandleFXVolumeChanged(float value) {
    if (!settings) return;
    // While muted the mixer is left alone, so moving the slider doesn't bring the sound back, yet
    // the new value is still stored below. Unmuted, a slider at 0.75 gives -80 + 60 = -20 dB.
    if (!settings->FX().Muted())
        eng::Audio::Mixer().SetFloat("FXVolume",
                                     AudioMixer::MutedDb - AudioMixer::MutedDb * std::clamp(value, 0.f, 1.f));
    settings->FX().SetVolume(value);
}

// The plane's engine and its guns start together, each under its own cap.
void GameFX::HandlePatrolPlaneFly() {
    Play(otherFXClipsEvents, "PatrolPlane");
    Play(otherFXClipsEvents, "PatrolShoot");
}

// Everything added to `subscriptions` here is dropped together in `OnDisable`, so a new listener
// needs no clean-up of its own as long as it goes through that collection.
void GameFX::OnEnable() {
    subscriptions += UI::PauseMenuPopup::OnFXMuted.Subscribe(this, &GameFX::HandleMuted);
    subscriptions += UI::MainMenuSettings::OnFXMuted.Subscribe(this, &GameFX::HandleMenuMuted);
    subscriptions += UI::MainMenuSettings::OnVibrationUpdated.Subscribe(this, &GameFX::HandleVibrationUpdated);
    subscriptions += UI::PauseMenuPopup::OnVibrationUpdated.Subscribe(this, &GameFX::HandleVibrationUpdated);
    subscriptions += UI::PauseMenuPopup::OnFXVolumeChanged.Subscribe(this, &GameFX::HandleFXVolumeChanged);
    subscriptions += Gameplay::Character::OnCharacterDied.Subscribe(this, &GameFX::HandleCharacterDied);
    subscriptions += Weapons::Projectile::OnProjectileShoot.Subscribe(this, &GameFX::HandleProjectileShoot);
    subscriptions += Weapons::Projectile::OnExplosion.Subscribe(this, &GameFX::HandleExplosion);
    subscriptions += Weapons::Projectile::OnProjectileImpact.Subscribe(this, &GameFX::HandleProjectileImpact);
    subscriptions += Gameplay::DamageArea::OnDamageAreaCreated.Subscribe(this, &GameFX::HandleDamageAreaCreated);
    // This listener is registered under `this` and not in `subscriptions`, which is why
    // `OnDisable` has to stop it separately. The effect name it receives is used directly as the
    // key in the table of other effects.
    Items::ItemSounds::Listen(this, [this](const std::string& effect) { Play(otherFXClipsEvents, effect); });
    subscriptions += Gameplay::BeaconZone::OnBeaconPartProgress.Subscribe(this, &GameFX::HandleBeaconCharge);
    subscriptions += Gameplay::BeaconZone::OnBeaconPartCompleted.Subscribe(this, &GameFX::HandleBeaconPartDelivered);
    subscriptions += Gameplay::BeaconZone::OnBeaconCompleted.Subscribe(this, &GameFX::HandleBeaconCompleted);
    subscriptions += Gameplay::BeaconZone::OnBeaconDestroyed.Subscribe(this, &GameFX::HandleBeaconDestroyed);
    // The mode is read at each enabling, and the two droppable sounds are heard only in a harvest
    // run.
    harvest = UI::RunKind::Mode(*this) == Brackenspire::Data::GameMode::Harvest;
    if (harvest) {
        subscriptions +=
            Gameplay::HarvestDroppable::OnHarvesDroppableTook.Subscribe(this, &GameFX::HandleDroppableTook);
        subscriptions += Gameplay::DropZone::OnDropped.Subscribe(this, &GameFX::HandleDroppableDropped);
    }
    subscriptions += Weapons::MeleeWeapon::OnRegionMeleeAttack.Subscribe(this, &GameFX::HandleMeleeAttack);
    subscriptions += Weapons::Bazooka::OnTargetLock.Subscribe(this, &GameFX::HandleItemSound);
    subscriptions += Items::Afteroid::OnAsteroidExplosion.Subscribe(this, &GameFX::HandleAsteroidExplosion);
    subscriptions += Weapons::PatrolPlane::OnPatrolPlaneFly.Subscribe(this, &GameFX::HandlePatrolPlaneFly);
    subscriptions += Gameplay::MechController::OnMechActivationUpdated.Subscribe(this, &GameFX::HandleMechActivation);
    subscriptions += Gameplay::MechController::OnLastSeconds.Subscribe(this, &GameFX::HandleMechLastSeconds);
    // Player data is optional; without it the level-up handler is simply not connected.
    if (playerData) subscriptions += playerData->OnLevelUpdated.Subscribe(this, &GameFX::HandleLevelUpdated);
    subscriptions += UI::LootWheelPopup::OnRuletteTick.Subscribe(this, &GameFX::HandleRuletteTick);
    subscriptions += Loot::LootObject::OnLootReceived.Subscribe(this, &GameFX::HandleLootReceived);
    subscriptions += Loot::LootBomb::OnBombExplode.Subscribe(this, &GameFX::HandleBombExplode);
    subscriptions += Loot::ChestWheel::OnLootSpecialBox.Subscribe(this, &GameFX::HandleChestOpened);
    subscriptions += Loot::ChestTreasure::OnLootSpecialBox.Subscribe(this, &GameFX::HandleChestOpened);
    subscriptions += Gameplay::CameraZoom::OnCameraZoom.Subscribe(this, &GameFX::HandleZoom);
    // Entering this state shares the handler of the camera zoom, so both events lead to the same
    // response.
    subscriptions += Gameplay::BossZone::OnBossZoneEnabled.Subscribe(this, &GameFX::HandleZoom);
    subscriptions += Gameplay::BlackwayArea::OnBlackHoleCreated.Subscribe(this, &GameFX::HandleItemSound);
    subscriptions += Gameplay::Player::OnPlayerDamaged.Subscribe(this, &GameFX::HandlePlayerDamaged);
}

void GameFX::OnDisable() {
    subscriptions.Clear();
    Items::ItemSounds::Stop(this);
}

// A name that is not in the table, or whose event is null, is silently ignored, so callers may
// pass names that have no sound set up.
void GameFX::Play(const Table& table, const std::string& name) {
    auto found = table.find(name);
    if (found != table.end() && found->second) PlayAudioFX(*found->second);
}

// Uses `find` because `[]` would insert an entry, which a const method can't do; an event not yet
// played counts as 0.
int GameFX::Playing(const AudioEvent& audioEvent) const {
    auto found = playingEvents.find(&audioEvent);
    return found == playingEvents.end() ? 0 : found->second;
}

void GameFX::PlayAudioFX(AudioEvent& audioEvent) {
    // Counted by event and not by name, so two names that share an event also share its cap.
    int& count = playingEvents[&audioEvent];
    // A request over the cap is dropped, not queued: with a cap of 3, a fourth sound is skipped
    // until one of the three slots is released.
    if (count >= MaxSimultaneusClips) return;
    ++count;
    // A new object for each sound lets the same event overlap itself, since every play has its own
    // source, clip and pitch. It is placed at the main camera when there is one.
    SceneObject& sound = Runtime::Active().CreateObject("Collapse audio");
    if (const Camera* camera = Camera::Main()) sound.SetPosition(camera->Object().Position());
    AudioSource& source = sound.Add<AudioSource>();
    // Set before playing, so that the sound goes through the group from its start.
    source.SetGroup(group);
    audioEvent.Play(source);
    // Read only after `Play`, because the event chooses the clip and pitch there. An event that
    // chose nothing leaves no clip, and the delay is then 0, so the slot and the object are
    // released without a wait.
    const std::shared_ptr<const AudioClip>& clip = source.Clip();
    const double delay = clip ? static_cast<double>(clip->Length()) * source.Pitch() : 0;
    const AudioEvent* key = &audioEvent;
    // The object may be destroyed by something else before the delay ends, so the callback holds a
    // `Ref` and tests it instead of keeping a plain reference.
    Ref<SceneObject> made(&sound);
    DelayedCall(this, delay, [this, key, made] {
        // The slot is given back even when the object is already gone; the test keeps the count
        // from falling below zero.
        if (int& playing = playingEvents[key]; playing > 0) --playing;
        if (made) Destroy(*made);
    });
}

// All characters share one entry, so many deaths at once are held to that event's cap.
void GameFX::HandleCharacterDied(Gameplay::Character&) { Play(dieFXClipsEvents, "AlienDie"); }

// The loot's own name is the key, so a new kind of loot gets its sound through the list alone.
void GameFX::HandleLootReceived(Loot::LootObject& loot) { Play(lootFXClipsEvents, loot.Name); }

// A blow shakes the device when the player allows it; a heal, or a blow
// while the run stands still, does not.
void GameFX::HandlePlayerDamaged(float change) {
    // Damage arrives as a negative change: -5 goes on, while 0 and +5 stop here. Missing settings
    // count as vibration switched off.
    if (change >= 0 || !settings || !settings->Vibration()) return;
    // With no game clock the run is not taken as paused, and the device still shakes.
    if (const Gameplay::GameTime* clock = Gameplay::GameTime::Instance(); clock && clock->Paused()) return;
    Platform::DeviceServices::Vibrate(40);
}

void GameFX::HandleDamageAreaCreated(Gameplay::DamageArea&, const std::string& audioName) {
    Play(otherFXClipsEvents, audioName);
}

}  // namespace Drovenix::Audio
