#include "game/services/audio/game_fx.h"

#include "engine/audio/audio.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/render/camera.h"
#include "game/characters/character.h"
#include "game/data/user/so_settings.h"
#include "game/enemies/blackway_area.h"
#include "game/enemies/boss_zone.h"
#include "game/enemies/camera_zoom.h"
#include "game/enemies/damage_area.h"
#include "game/enemies/modes/beacon_zone.h"
#include "game/enemies/modes/drop_zone.h"
#include "game/enemies/modes/harvest_droppable.h"
#include "game/items/item_sounds.h"
#include "game/loot/chest.h"
#include "game/loot/loot_bomb.h"
#include "game/loot/loot_object.h"
#include "game/run/game_time.h"
#include "game/run/player.h"
#include "game/services/audio/audio_event.h"
#include "game/ui/run/popups/loot_wheel_popup.h"
#include "game/ui/run/popups/pause_popup.h"
#include "game/weapons/shots/projectile.h"
#include "platform/device_services.h"

namespace Drovenix::Audio {

namespace {
const auto registered = RegisterClass<GameFX>("GameFX");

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

void GameFX::Awake() {
    dieFXClipsEvents = TableOf(onDieFXEvent);
    weaponFXClipsEvents = TableOf(weaponEventFX);
    lootFXClipsEvents = TableOf(lootFXEvent);
    projectileFXClipsEvents = TableOf(projectileFXEvent);
    explosionsFXClipsEvents = TableOf(explosionsFXEvent);
    otherFXClipsEvents = TableOf(otherFXEvent);
    if (const AudioSource* own = Get<AudioSource>()) group = own->Group();
}

// The stored volume goes to the mixer as decibels, as the settings keep it.
void GameFX::Start() {
    if (!settings) return;
    HandleMuted(settings->FX().Muted() || UI::PauseMenuPopup::soundMuted.value_or(false));
}

// The run's own sound switch mutes on top of the settings.
void GameFX::HandleMuted(bool muted) {
    const float volume = settings ? settings->FX().Volume() : 0.f;
    eng::Audio::Mixer().SetFloat("FXVolume", muted ? AudioMixer::MutedDb : volume);
}

void GameFX::OnEnable() {
    UI::PauseMenuPopup::OnFXMuted.Add(this, &GameFX::HandleMuted);
    Gameplay::Character::OnCharacterDied.Add(this, &GameFX::HandleCharacterDied);
    Weapons::Projectile::OnProjectileShoot.Add(this, &GameFX::HandleProjectileShoot);
    Weapons::Projectile::OnExplosion.Add(this, &GameFX::HandleExplosion);
    Weapons::Projectile::OnProjectileImpact.Add(this, &GameFX::HandleProjectileImpact);
    Gameplay::DamageArea::OnDamageAreaCreated.Add(this, &GameFX::HandleDamageAreaCreated);
    Items::ItemSounds::Listen(this, [this](const std::string& effect) { Play(otherFXClipsEvents, effect); });
    Gameplay::BeaconZone::OnBeaconPartProgress.Add(this, &GameFX::HandleBeaconCharge);
    Gameplay::BeaconZone::OnBeaconPartCompleted.Add(this, &GameFX::HandleBeaconPartDelivered);
    Gameplay::BeaconZone::OnBeaconCompleted.Add(this, &GameFX::HandleBeaconCompleted);
    Gameplay::BeaconZone::OnBeaconDestroyed.Add(this, &GameFX::HandleBeaconDestroyed);
    Gameplay::HarvestDroppable::OnHarvesDroppableTook.Add(this, &GameFX::HandleDroppableTook);
    Gameplay::DropZone::OnDropped.Add(this, &GameFX::HandleDroppableDropped);
    if (playerData) playerData->OnLevelUpdated.Add(this, &GameFX::HandleLevelUpdated);
    UI::LootWheelPopup::OnRuletteTick.Add(this, &GameFX::HandleRuletteTick);
    Loot::LootObject::OnLootReceived.Add(this, &GameFX::HandleLootReceived);
    Loot::LootBomb::OnBombExplode.Add(this, &GameFX::HandleBombExplode);
    Loot::ChestWheel::OnLootSpecialBox.Add(this, &GameFX::HandleChestOpened);
    Loot::ChestTreasure::OnLootSpecialBox.Add(this, &GameFX::HandleChestOpened);
    Gameplay::CameraZoom::OnCameraZoom.Add(this, &GameFX::HandleZoom);
    Gameplay::BossZone::OnBossZoneEnabled.Add(this, &GameFX::HandleZoom);
    Gameplay::BlackwayArea::OnBlackHoleCreated.Add(this, &GameFX::HandleItemSound);
    Gameplay::Player::OnPlayerDamaged.Add(this, &GameFX::HandlePlayerDamaged);
}

void GameFX::OnDisable() {
    UI::PauseMenuPopup::OnFXMuted.Remove(this, &GameFX::HandleMuted);
    Gameplay::Character::OnCharacterDied.Remove(this, &GameFX::HandleCharacterDied);
    Weapons::Projectile::OnProjectileShoot.Remove(this, &GameFX::HandleProjectileShoot);
    Weapons::Projectile::OnExplosion.Remove(this, &GameFX::HandleExplosion);
    Weapons::Projectile::OnProjectileImpact.Remove(this, &GameFX::HandleProjectileImpact);
    Gameplay::DamageArea::OnDamageAreaCreated.Remove(this, &GameFX::HandleDamageAreaCreated);
    Items::ItemSounds::Stop(this);
    Gameplay::BeaconZone::OnBeaconPartProgress.Remove(this, &GameFX::HandleBeaconCharge);
    Gameplay::BeaconZone::OnBeaconPartCompleted.Remove(this, &GameFX::HandleBeaconPartDelivered);
    Gameplay::BeaconZone::OnBeaconCompleted.Remove(this, &GameFX::HandleBeaconCompleted);
    Gameplay::BeaconZone::OnBeaconDestroyed.Remove(this, &GameFX::HandleBeaconDestroyed);
    Gameplay::HarvestDroppable::OnHarvesDroppableTook.Remove(this, &GameFX::HandleDroppableTook);
    Gameplay::DropZone::OnDropped.Remove(this, &GameFX::HandleDroppableDropped);
    if (playerData) playerData->OnLevelUpdated.Remove(this, &GameFX::HandleLevelUpdated);
    UI::LootWheelPopup::OnRuletteTick.Remove(this, &GameFX::HandleRuletteTick);
    Loot::LootObject::OnLootReceived.Remove(this, &GameFX::HandleLootReceived);
    Loot::LootBomb::OnBombExplode.Remove(this, &GameFX::HandleBombExplode);
    Loot::ChestWheel::OnLootSpecialBox.Remove(this, &GameFX::HandleChestOpened);
    Loot::ChestTreasure::OnLootSpecialBox.Remove(this, &GameFX::HandleChestOpened);
    Gameplay::CameraZoom::OnCameraZoom.Remove(this, &GameFX::HandleZoom);
    Gameplay::BossZone::OnBossZoneEnabled.Remove(this, &GameFX::HandleZoom);
    Gameplay::BlackwayArea::OnBlackHoleCreated.Remove(this, &GameFX::HandleItemSound);
    Gameplay::Player::OnPlayerDamaged.Remove(this, &GameFX::HandlePlayerDamaged);
}

void GameFX::Play(const Table& table, const std::string& name) {
    auto found = table.find(name);
    if (found != table.end() && found->second) PlayAudioFX(*found->second);
}

int GameFX::Playing(const AudioEvent& audioEvent) const {
    auto found = playingEvents.find(&audioEvent);
    return found == playingEvents.end() ? 0 : found->second;
}

void GameFX::PlayAudioFX(AudioEvent& audioEvent) {
    int& count = playingEvents[&audioEvent];
    if (count >= MaxSimultaneusClips) return;
    ++count;
    SceneObject& sound = Runtime::Active().CreateObject("Collapse audio");
    if (const Camera* camera = Camera::Main()) sound.SetPosition(camera->Object().Position());
    AudioSource& source = sound.Add<AudioSource>();
    source.SetGroup(group);
    audioEvent.Play(source);
    const std::shared_ptr<const AudioClip>& clip = source.Clip();
    const double delay = clip ? static_cast<double>(clip->Length()) * source.Pitch() : 0;
    const AudioEvent* key = &audioEvent;
    Ref<SceneObject> made(&sound);
    DelayedCall(this, delay, [this, key, made] {
        if (int& playing = playingEvents[key]; playing > 0) --playing;
        if (made) Destroy(*made);
    });
}

void GameFX::HandleCharacterDied(Gameplay::Character&) { Play(dieFXClipsEvents, "AlienDie"); }

void GameFX::HandleLootReceived(Loot::LootObject& loot) { Play(lootFXClipsEvents, loot.Name); }

// A blow shakes the device when the player allows it; a heal, or a blow
// while the run stands still, does not.
void GameFX::HandlePlayerDamaged(float change) {
    if (change >= 0 || !settings || !settings->Vibration()) return;
    if (const Gameplay::GameTime* clock = Gameplay::GameTime::Instance(); clock && clock->Paused()) return;
    Platform::DeviceServices::Vibrate(40);
}

void GameFX::HandleDamageAreaCreated(Gameplay::DamageArea&, const std::string& audioName) {
    Play(otherFXClipsEvents, audioName);
}

}  // namespace Drovenix::Audio
