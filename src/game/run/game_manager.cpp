#include "game/run/game_manager.h"

#include <algorithm>

#include "game/backend/so_vantorel_player.h"
#include "game/data/local_saves.h"

#include "engine/audio/audio_source.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/storage/device_store.h"
#include "engine/ui/popup.h"
#include "game/characters/character_controller.h"
#include "game/characters/character_factory.h"
#include "game/characters/input/character_input.h"
#include "game/characters/so_character_data.h"
#include "game/common/code_tools.h"
#include "game/data/catalogues/so_gear_library.h"
#include "game/data/catalogues/so_survivors.h"
#include "game/data/user/so_inventory.h"
#include "game/data/user/so_progress.h"
#include "game/data/user/so_user_survivor.h"
#include "game/enemies/alien_spawner.h"
#include "game/enemies/ci_follow_target_ai.h"
#include "game/enemies/ci_keep_distance.h"
#include "game/enemies/modes/beacon_zone.h"
#include "game/enemies/modes/drop_zone.h"
#include "game/items/item_inventory.h"
#include "game/loot/chest.h"
#include "game/pasives/gear_pasive_controller.h"
#include "game/power_ups/power_up.h"
#include "game/power_ups/power_up_factors.h"
#include "game/run/game_time.h"
#include "game/run/gameplay_modifiers.h"
#include "game/run/gameplay_stats.h"
#include "game/run/inifinite_map.h"
#include "game/run/player.h"
#include "game/run/run_screens.h"
#include "game/run/tables/so_enemy_damage_data.h"
#include "game/run/tables/so_enemy_life_data.h"
#include "game/run/tables/so_ingame_gear.h"
#include "game/run/tables/so_player_data.h"
#include "game/run/tables/so_recipes.h"
#include "game/run/tables/so_resume_gameplay_data.h"
#include "game/weapons/weapon_inventory.h"

namespace Drovenix::Gameplay {

namespace {
// Before every other component, for its creation and start steps too.
const auto registered = RegisterClass<GameManager>("GameManager").SetExecutionOrder(-1000);
using Brackenspire::Data::GameMode;
using Brackenspire::Data::GameOutcome;
using Brackenspire::Data::LocalSaves;
using Brackenspire::Data::MapType;

/// The profile's equipped weapons in its order, each at the run's first level.
std::vector<Brackenspire::Data::Gameplay::SOPlayerData::WeaponEntry> EquipedWeapons(
    const Brackenspire::Data::User::SOInventory* inventory) {
    std::vector<Brackenspire::Data::Gameplay::SOPlayerData::WeaponEntry> equipped;
    if (!inventory) return equipped;
    for (const Brackenspire::Data::User::WeaponUserData* weapon : inventory->Weapons())
        if (weapon && weapon->Equiped()) equipped.push_back({weapon->Id(), weapon->Rarity(), 0});
    return equipped;
}
}  // namespace

void GameManager::Describe(Schema<GameManager>& schema) {
    schema.Field("mapsData", &GameManager::mapsData)
        .Field("playerData", &GameManager::playerData)
        .Field("defaultPlayerData", &GameManager::defaultPlayerData)
        .Field("inventory", &GameManager::inventory)
        .Field("progress", &GameManager::progress)
        .Field("survivor", &GameManager::survivor)
        .Field("resumeData", &GameManager::resumeData)
        .Field("weapons", &GameManager::weapons)
        .Field("equipment", &GameManager::equipment)
        .Field("survivorsLibrary", &GameManager::survivorsLibrary)
        .Field("recipes", &GameManager::recipes)
        .Field("enemyDamageData", &GameManager::enemyDamageData)
        .Field("enemyLifeData", &GameManager::enemyLifeData)
        .Field("playerDirectionIndicator", &GameManager::playerDirectionIndicator)
        .Field("playerTemplate", &GameManager::playerTemplate)
        .Field("playerCharacterData", &GameManager::playerCharacterData)
        .Field("virtualCamera", &GameManager::virtualCamera)
        .Field("musicSource", &GameManager::musicSource)
        .Field("fogOfWar", &GameManager::fogOfWar)
        .Field("characterFactory", &GameManager::characterFactory)
        .Field("aliensContainer", &GameManager::aliensContainer)
        .Field("aliensSpawner", &GameManager::aliensSpawner)
        .Field("startWithoutLoader", &GameManager::startWithoutLoader)
        .Field("firstBeaconLevelChapter", &GameManager::firstBeaconLevelChapter)
        .Field("firstHarvestLevelChapter", &GameManager::firstHarvestLevelChapter)
        .Field("maxExpItems", &GameManager::maxExpItems)
        .Field("maxBeaconModeUpgrades", &GameManager::maxBeaconModeUpgrades)
        .Field("fogOfWarRadius", &GameManager::fogOfWarRadius)
        .Field("playerId", &GameManager::playerId)
        .Field("signedIn", &GameManager::signedIn)
        .Field("burguerLoot", &GameManager::burguerLoot)
        .Field("goldLoot", &GameManager::goldLoot);
}

void GameManager::Awake() {
    SceneInstanceOf::Awake();
    gameStats = Get<GameplayStats>();
    // Before anything else in the scene wakes, the scene is handed the run.
    if (gameStats && playerData) {
        context = std::make_unique<RunContext>(*this, *gameStats, *playerData);
        Object().OwnerScene().SetContext(context.get());
    } else {
        LogError("The run scene's controller lacks its stat sheet or player data");
    }
    if (signedIn && signedIn->Id() != 0) playerId = signedIn->Id();
    ReadResumeData();
    ReadLevelData();
}

// The stored text fills the snapshot and the live player data in place; one
// that cannot be read is dropped, and the run starts anew.
void GameManager::ReadResumeData() {
    resumed = false;
    if (!resumeData) return;
    resumeData->SetPlayerId(playerId);
    if (!startWithoutLoader) return;
    const std::optional<std::string> stored = LocalSaves::Resume(playerId);
    if (!stored) return;
    try {
        resumeData->ReadStored(*stored);
        resumed = true;
    } catch (const std::exception& error) {
        LogWarning("The resume snapshot cannot be read and is dropped: {}", error.what());
        LocalSaves::SetAside(LocalSaves::ResumeKey(playerId), *stored, "run");
        LocalSaves::DropResume(playerId);
    }
}

bool GameManager::ResumeStored() const { return resumeData && resumeData->Resume(); }

float GameManager::ResumeTime(float now, bool bossFight, const std::vector<float>& waves) {
    if (bossFight) return now - 10;
    if (waves.empty()) return now;
    float time = waves.front();
    for (float wave : waves) {
        if (wave > now) break;
        time = wave;
    }
    return time;
}

void GameManager::OnDestroy() {
    SceneInstanceOf::OnDestroy();
    if (Object().OwnerScene().Context<RunContext>() == context.get())
        Object().OwnerScene().SetContext<RunContext>(nullptr);
    Graphics::RemoveEffect(fogOfWar);
}

void GameManager::SetFogOfWar(bool active) {
    if (!active) {
        Graphics::RemoveEffect(fogOfWar);
        return;
    }
    eng::ScreenEffect& fog = Graphics::Effect(fogOfWar);
    fog.SetFloat("_AspectRatio", eng::Camera::ScreenSize.y / eng::Camera::ScreenSize.x);
    fog.SetFloat("_CircleRadius", fogOfWarRadius * (gameStats ? gameStats->DarkVisionFactor : 1));
}

// The profile's chapter and level are taken as the run begins: its win may
// count in the profile before the results ask whether it was the first.
void GameManager::ReadLevelData() {
    if (progress) {
        profileChapter = static_cast<int>(progress->Chapter());
        profileLevel = progress->Level();
    }
    if (mapsData) firstTimeOnCurrentChapter = profileChapter < static_cast<int>(mapsData->CurrentMap().chapter);
    SOLevelsData::MapData* map = CurrentMapData();
    if (!map) return;
    if (virtualCamera) {
        const auto& settings = map->cameraSettings;
        virtualCamera->halfHeight = settings.OrthographicSize;
        virtualCamera->confiner = {settings.Bounds.topRight, settings.Bounds.topLeft, settings.Bounds.bottomLeft,
                                   settings.Bounds.bottomRight};
    }
    if (map->groundTemplate) {
        SceneObject& ground = Instantiate(*map->groundTemplate, nullptr);
        if (InifiniteMap* endless = ground.GetInChildren<InifiniteMap>())
            endless->SetCameraConfiner(virtualCamera.Get());
    }
    if (musicSource && !map->musicTheme.empty()) musicSource->SetClipName(map->musicTheme);
}

void GameManager::OnEnable() {
    subscriptions += Player::OnPlayerDied.Subscribe(this, &GameManager::OnPlayerDie);
    subscriptions += Character::OnCharacterDied.Subscribe(this, &GameManager::OnCharacterDied);
}

void GameManager::OnDisable() {
    subscriptions.Clear();
    SaveResumeData();
}

void GameManager::OnApplicationFocus(bool focused) {
    if (!focused) SaveResumeData();
}

// Sent to the background without a focus notice first (a minimised window),
// the run is stored as well: the pause saves the profile, whose energy the
// run has spent, and a game killed there must still find its run.
void GameManager::OnApplicationPause(bool paused) {
    if (paused) SaveResumeData();
}

const GameManager::Map& GameManager::CurrentMap() const {
    static const Map none;
    if (ResumeStored()) return resumeData->CurrentMap;
    return mapsData ? mapsData->CurrentMap() : none;
}

SOLevelsData::MapData* GameManager::CurrentMapData() const {
    return mapsData ? mapsData->GetMapData(mapsData->CurrentMap()) : nullptr;
}

GameMode GameManager::Mode() const {
    const auto* map = CurrentMapData();
    return map ? map->Mode : GameMode::Normal;
}

int GameManager::LevelNumber() const {
    const auto* map = CurrentMapData();
    return map ? map->Number : 0;
}

float GameManager::MapEndTime() const {
    const auto* map = CurrentMapData();
    return map ? map->MapEndTime : 900;
}

float GameManager::ElapsedGameTime() const { return GameNow(); }

// A daily challenge is as hard as the chapter after the next one the
// player has yet to win; other special maps play as the first chapter.
int GameManager::ScalingChapter() const {
    const MapType type = CurrentMap().type;
    int chapter = 1;
    if (type == MapType::DailyChallenge)
        chapter = profileChapter + 2;
    else if (type == MapType::Regular)
        chapter = LevelNumber();
    return std::clamp(chapter, 1, Brackenspire::Vantorel::SOEnemyDamageData::ChapterCount());
}

float GameManager::EnemyDamageFactor() const {
    if (!enemyDamageData) return 1;
    const int tier = gameStats ? gameStats->MainChallengeTier : 0;
    return enemyDamageData->GetDamageMultiplier(CurrentMap().type, ScalingChapter(), tier);
}

float GameManager::EnemyLife(int characterType, float baseLife) const {
    if (!enemyLifeData) return baseLife;
    const int tier = gameStats ? gameStats->MainChallengeTier : 0;
    return enemyLifeData->LifeByTime(CurrentMap().type, static_cast<CharacterType>(characterType), baseLife,
                                     ScalingChapter(), GameNow() / MapEndTime(), tier);
}

float GameManager::BossLife(float baseLife, int bossIndex) const {
    if (!enemyLifeData) return baseLife;
    const int tier = gameStats ? gameStats->MainChallengeTier : 0;
    return enemyLifeData->LifeByTime(CurrentMap().type, baseLife, ScalingChapter(), bossIndex, tier);
}

void GameManager::ResetProgress() {
    if (!playerData || !defaultPlayerData) return;
    playerData->SetGold(0);
    playerData->SetExp(0);
    playerData->SetLevel(0);
    if (playerData->Stats() && defaultPlayerData->Stats()) playerData->Stats()->CopyStats(*defaultPlayerData->Stats());
    ApplyProfileBonuses();
    playerData->ExpByLevel = defaultPlayerData->ExpByLevel;
    playerData->Weapons() = defaultPlayerData->Weapons();
    if (std::vector<Brackenspire::Data::Gameplay::SOPlayerData::WeaponEntry> equipped = EquipedWeapons(inventory);
        !equipped.empty())
        playerData->Weapons() = std::move(equipped);
    playerData->Items() = defaultPlayerData->Items();
    playerData->PowerUps() = defaultPlayerData->PowerUps();
    InitializePasives();
}

// Gear passives first, in the profile's order, then each unlocked survivor's
// in its unlock order: a survivor's own abilities only when it is the one
// selected, the shared ones always, and nothing past its level.
void GameManager::InitializePasives() {
    using Brackenspire::Data::Items::PasiveData;
    using Brackenspire::Data::Items::SOGear;
    if (!playerData) return;
    std::vector<Brackenspire::Data::Gameplay::SOPlayerData::PasiveEntry>& pasives = playerData->Pasives();
    pasives.clear();
    const auto add = [&pasives](const PasiveData& pasive) { pasives.push_back({pasive.Type(), pasive.Values()}); };
    const auto addGear = [&add](const SOGear* gear, Brackenspire::Data::Rarity rarity) {
        if (!gear) return;
        if (const auto* atRarity = gear->GetRarity(rarity))
            for (const PasiveData& pasive : atRarity->Pasive()) add(pasive);
    };
    if (inventory) {
        for (const Brackenspire::Data::User::WeaponUserData* owned : inventory->Weapons()) {
            if (!owned || !owned->Equiped() || !weapons) continue;
            const SOGear* gear = weapons->GetWeapon(owned->Id());
            if (!gear) gear = weapons->GetWeapon(GetWeaponFromPrestige(owned->Id()));
            addGear(gear, owned->Rarity());
        }
        for (const Brackenspire::Data::User::EquipmentUserData* owned : inventory->GetEquipedEquipment())
            if (owned && equipment) addGear(equipment->GetEquipment(owned->Id()), owned->Rarity());
    }
    if (!survivor || !survivorsLibrary) return;
    // Each unlocked survivor is found by its name: survivors are unlocked in
    // any order, not in the library's.
    for (const auto& record : survivor->UnlockedSurvivors()) {
        const Brackenspire::Data::Survivors::SOSurvivor* each = survivorsLibrary->GetSurvivor(record.Survivor);
        if (!each) continue;
        const bool selected = each->SurvivorName == survivor->SelectedSurvivor();
        for (const auto& entry : each->pasives) {
            if (entry.UnlockLevel() > record.Level) break;
            if (entry.AllSurvivors() || selected) add(entry.Pasive());
        }
    }
}

// The main weapon's first recipe that yields a weapon names its prestige
// form; the run holds that at the main weapon's profile rarity, and the
// base weapon is kept out of the level-up cards.
void GameManager::EquipPrestigeAtStart() {
    if (!gameStats || !(gameStats->PrestigeWeaponPasive || gameStats->PrestigeWeapon)) return;
    if (!playerData || playerData->Weapons().empty() || !recipes) return;
    const WeaponType main = playerData->Weapons().front().Id;
    const SORecipeWeapon* result = nullptr;
    for (const Recipe* recipe : recipes->GetRecipesFromIngredient(main))
        if (SORecipeElement* element = recipe->Result(); element && element->IsWeapon()) {
            result = static_cast<const SORecipeWeapon*>(element);
            break;
        }
    if (!result) return;
    const SOIngameGears* gears = characterFactory ? characterFactory->objectsDataBase : nullptr;
    const SOIngamePrestigeWeapon* prestige =
        gears && gears->PrestigeWeapons() ? gears->PrestigeWeapons()->GetWeapon(result->Weapon) : nullptr;
    Weapons::Weapon* model = prestige ? prestige->Template() : nullptr;
    if (!model) {
        LogError("The prestige weapon {} has no run template; the run keeps {}", NameOf(result->Weapon), NameOf(main));
        return;
    }
    if (!player || !player->WeaponsInventory) return;
    const Brackenspire::Data::User::WeaponUserData* owned = inventory ? inventory->GetWeapon(main) : nullptr;
    const Brackenspire::Data::Rarity rarity = owned ? owned->Rarity() : playerData->Weapons().front().Rarity;
    player->WeaponsInventory->UnEquipWeaponByName(main);
    playerData->RemoveWeapon(main);
    player->WeaponsInventory->EquipWeapon(*model, true);
    player->WeaponsInventory->BannedWeaponsByPrestige.push_back(main);
    playerData->Weapons().push_back({result->Weapon, rarity, 0});
}

WeaponType GameManager::GetWeaponFromPrestige(WeaponType prestige) const {
    const Recipe* recipe = recipes ? recipes->GetRecipeFromResult(prestige) : nullptr;
    if (!recipe) return WeaponType::NotNeeded;
    for (const SORecipeElement* element : recipe->Ingredients())
        if (element && element->IsWeapon()) return static_cast<const SORecipeWeapon*>(element)->Weapon;
    return WeaponType::NotNeeded;
}

// A new run's life, speed and damage: the default stats with the equipment's,
// the sheet's and the selected survivor's bonuses. A profile that has never
// gained experience fights with its survivor's damage alone. The sheet's life
// factor is left to the survivor's character, which applies it when it is made.
void GameManager::ApplyProfileBonuses() {
    const GameplayStats* sheet = gameStats.Get();
    const float equipmentFactor = sheet ? sheet->EquipmentFactor : 1;
    const float speedBonus = sheet ? sheet->SpeedBonus : 0;
    const float speedFactor = sheet ? sheet->SpeedFactor : 1;
    SOCharacterStats* stats = playerData->Stats();
    if (stats) {
        if (Stat* life = stats->GetStat(Stat::StatType::life)) {
            float maximum = life->Value();
            if (inventory) maximum += equipmentFactor * static_cast<float>(inventory->LifeBonus());
            if (sheet) maximum += static_cast<float>(sheet->LifeBonus);
            if (survivor) maximum += static_cast<float>(survivor->LifeBonus());
            stats->SetStat(Stat::StatType::life, maximum, maximum);
        }
        if (Stat* speed = stats->GetStat(Stat::StatType::speed))
            stats->SetStat(Stat::StatType::speed, (speed->Value() + speedBonus) * speedFactor,
                           (speed->MaxValue() + speedBonus) * speedFactor);
    }
    const float survivorDamage = survivor ? static_cast<float>(survivor->DamageBonus()) : 1;
    const bool experienced = progress && (progress->Level() != 0 || progress->Exp() != 0);
    playerData->DamageBonus = survivorDamage;
    playerData->WeaponDamageBonus = 0;
    if (experienced) {
        playerData->DamageBonus +=
            (sheet ? sheet->DamageBonus : 0) + (inventory ? inventory->DamageBonus() * equipmentFactor : 0);
        playerData->WeaponDamageBonus = inventory ? inventory->WeaponDamageBonus() : 0;
    }
}

void GameManager::Start() {
    RealTime = static_cast<float>(Runtime::Now());
    if (GameTime* clock = GameTime::Instance()) clock->Pause(GameTime::PauseApplicants::GameManager);
    if (!startWithoutLoader) return;
    if (gameStats) gameStats->SetupEvolution(true);
    if (resumed) {
        RestoreFromSnapshot();
    } else {
        // The board that launched a challenge left its tier with the rules.
        if (gameStats && gameStats->gameplayModifiers)
            gameStats->MainChallengeTier = gameStats->gameplayModifiers->MainChallengeTier;
        ResetProgress();
        Loot::ResetClassWideFactors();
        Brackenspire::Pasives::GearPasiveController::ResetFactors();
    }
    if (TutorialOf(CurrentMap()) == ModeTutorial::None) StartNewGame();
}

GameManager::ModeTutorial GameManager::TutorialOf(const Map& map) const {
    if (map.type != MapType::Regular) return ModeTutorial::None;
    if (map.chapter == firstBeaconLevelChapter) return ModeTutorial::Beacon;
    if (map.chapter == firstHarvestLevelChapter) return ModeTutorial::Harvest;
    return ModeTutorial::None;
}

void GameManager::RestoreFromSnapshot() {
    if (GameTime* clock = GameTime::Instance()) clock->SetCurrentTime(resumeData->CurrentGameTime);
    if (gameStats) resumeData->SetupEvolution(*gameStats);
    if (gameStats && !resumeData->GameModifiers.empty()) gameStats->ResumeModifiers(resumeData->GameModifiers);
    if (playerData && resumeData->ResumePlayerData) playerData->CopyFromOtherPlayerData(*resumeData->ResumePlayerData);
    InitializePasives();
    Brackenspire::Pasives::GearPasiveController::ResetFactors();
    resumeData->ResetItems();
}

// The saved life and speed are the player's as they were, the run's
// bonuses included: they replace what the new character was given instead
// of taking the bonuses a second time, and the maximum goes first so that
// the value is not cut to the old one.
void GameManager::RestorePlayerStats() {
    if (!player) return;
    if (Stat* life = player->GetStat(Stat::StatType::life)) {
        life->SetMaxValue(resumeData->MaxLife);
        life->SetValue(resumeData->Life);
    }
    if (Stat* speed = player->GetStat(Stat::StatType::speed)) {
        speed->SetMaxValue(resumeData->Speed);
        speed->SetValue(resumeData->Speed);
    }
}

// The items and power-ups came back with the player, at their run levels
// (the player's definition is refilled from the run); what the run's
// prestige gear has banned stays banned.
void GameManager::RestoreGear() {
    if (!player) return;
    if (player->WeaponsInventory)
        player->WeaponsInventory->BannedWeaponsByPrestige = resumeData->BannedWeaponsByPrestige;
    if (player->ItemsInventory) player->ItemsInventory->BannedItemsByPrestige = resumeData->BannedItemsByPrestige;
    if (player->PowerUpInventory)
        player->PowerUpInventory->BannedPowerUpsByPrestige = resumeData->BannedPowerUpsByPrestige;
}

// A challenge that starts the run with items hands them over as a card
// would: held by the player and listed in the run's gear, at their first
// level. An evolved item takes the place of the items it is made from, which
// the cards then no longer offer: held, they could never evolve again.
void GameManager::GrantFreeStartItems() {
    if (!gameStats || gameStats->FreeStartItems.empty() || !player || !player->ItemsInventory || !playerData) return;
    const SOIngameGears* gears = characterFactory ? characterFactory->objectsDataBase : nullptr;
    if (!gears) return;
    for (const Brackenspire::ItemType id : gameStats->FreeStartItems) {
        if (player->ItemsInventory->GetItemByName(id)) continue;
        const SOIngamePrestigeItem* evolved = gears->PrestigeItems() ? gears->PrestigeItems()->GetItem(id) : nullptr;
        const SOIngameItem* plain = gears->Items() ? gears->Items()->GetItem(id) : nullptr;
        Items::Item* model = evolved ? evolved->Template() : plain ? plain->Template() : nullptr;
        if (!model) continue;
        model->SetLevel(0);
        player->ItemsInventory->EquipItem(*model);
        playerData->Items().push_back({id, 0});
        const Recipe* recipe = evolved && recipes ? recipes->GetRecipeFromResult(id) : nullptr;
        if (!recipe) continue;
        for (const SORecipeElement* element : recipe->GetIngredients())
            if (const auto* part = dynamic_cast<const SORecipeItem*>(element)) {
                player->ItemsInventory->BannedItemsByPrestige.push_back(part->Item);
                if (player->ItemsInventory->GetItemByName(part->Item))
                    player->ItemsInventory->UnEquipItemByName(part->Item);
                playerData->RemoveItem(part->Item);
            }
    }
}

void GameManager::CreatePlayer() {
    if (!characterFactory || !playerCharacterData || !playerTemplate) return;
    CharacterController* controller =
        characterFactory->GetCharacter(*playerCharacterData, playerTemplate.Get(), false, false, false, -1);
    player = controller ? controller->Object().Get<Player>() : nullptr;
    if (player && playerDirectionIndicator) Instantiate(*playerDirectionIndicator, &player->Object());
}

void GameManager::RaiseStartEvents() {
    if (OnGameStarted.HasSubscribers()) OnGameStarted(CurrentMap());
    if (player && OnPlayerSpawned.HasSubscribers()) OnPlayerSpawned(*player);
    isGameStarted = true;
}

void GameManager::StartNewGame() {
    GameTime* clock = GameTime::Instance();
    if (resumed) {
        gameplayStartTime = resumeData->GameStartTime();
        if (clock) clock->Unpause(GameTime::PauseApplicants::GameManager);
        freeResurrections = resumeData->FreeResurrections;
        ResurrectionCount = resumeData->ResurrectionCount;
        KillCount = resumeData->KillCount;
        GoldCount = resumeData->GoldCount;
        UpgradePopupReRoll = resumeData->RerollUsed && profileLevel > 0;
        CreatePlayer();
        RestorePlayerStats();
        RestoreGear();
        if (Mode() == GameMode::Beacon) {
            // A resumed beacon run owes no more of its upgrades.
            beaconModeRewardCount = maxBeaconModeUpgrades;
            if (context) context->BeaconActive = resumeData->BeaconCompleted && !resumeData->BeaconDestroyed;
        }
    } else {
        if (context) context->BeaconActive = false;
        gameplayStartTime = static_cast<float>(Runtime::Now());
        KillCount = 0;
        GoldCount = 0;
        freeResurrections = gameStats ? gameStats->FreeResurrections : 0;
        UpgradePopupReRoll = WheelsReRoll = CurrentMap().type != MapType::Tutorial;
        // A challenge's rules are shown and laid on the sheet before the player is made.
        if (gameStats && gameStats->HasModifiers() && !modifiersShown) {
            modifiersShown = true;
            Ref<GameManager> self(this);
            gameStats->StartModifiers([self] {
                if (self) self->StartNewGame();
            });
            return;
        }
        CreatePlayer();
        EquipPrestigeAtStart();
        GrantFreeStartItems();
        if (!gameStats || gameStats->UpgradesBeforeGameStart < 1) {
            if (clock) clock->Unpause(GameTime::PauseApplicants::GameManager);
        } else {
            levelStartUpgradePasiveRewardCount = 0;
            if (!ShowUpgradePopup(&GameManager::LevelStartPasiveUpgradePopupHide) && clock)
                clock->Unpause(GameTime::PauseApplicants::GameManager);
        }
        if (Mode() == GameMode::Beacon) beaconModeRewardCount = 0;
    }
    if (virtualCamera && player) {
        virtualCamera->target = &player->Object();
        virtualCamera->SnapToTarget();
    }
    SetFogOfWar(gameStats && gameStats->UseCameraCoockie);
    RaiseStartEvents();
}

void GameManager::ReleaseClock() {
    if (GameTime* clock = GameTime::Instance()) clock->Unpause(GameTime::PauseApplicants::GameManager);
}

// Content without the level-up popup (a test's small scene) gets no cards:
// the run goes on rather than wait for them.
bool GameManager::ShowUpgradePopup(void (GameManager::*then)()) {
    Popup* popup = nullptr;
    try {
        popup = &Popups::Get("UpgradePopup");
    } catch (const ContentError& error) {
        LogError("The level-up cards cannot be shown: {}", error.what());
        return false;
    }
    popup->Show();
    Ref<GameManager> self(this);
    popup->SetOnHideFinished([self, then](SceneObject&) {
        if (self && !self->Ended()) (self.Get()->*then)();
    });
    return true;
}

void GameManager::LevelStartPasiveUpgradePopupHide() {
    ++levelStartUpgradePasiveRewardCount;
    if (gameStats && levelStartUpgradePasiveRewardCount < gameStats->UpgradesBeforeGameStart &&
        ShowUpgradePopup(&GameManager::LevelStartPasiveUpgradePopupHide))
        return;
    if (Mode() == GameMode::Beacon) beaconModeRewardCount = 0;
    ReleaseClock();
    RaiseStartEvents();
}

void GameManager::OnBeaconModeUpgradePopupHide() {
    ++beaconModeRewardCount;
    if (beaconModeRewardCount < maxBeaconModeUpgrades && ShowUpgradePopup(&GameManager::OnBeaconModeUpgradePopupHide))
        return;
    RaiseStartEvents();
}

void GameManager::OnResurrectionUpgradePopupHide() {
    ++resurrectionPasiveRewardCount;
    if (gameStats && resurrectionPasiveRewardCount < gameStats->UpgradesAfterResurrection &&
        ShowUpgradePopup(&GameManager::OnResurrectionUpgradePopupHide))
        return;
    ReleaseClock();
}

void GameManager::ShowResurrectionUpgradesAfterLevelUp() {
    upgradeBehind.Reset();
    if (!Ended() && !ShowUpgradePopup(&GameManager::OnResurrectionUpgradePopupHide)) ReleaseClock();
}

void GameManager::Update() {
    RealTime = static_cast<float>(Runtime::Now());
    if (!isGameStarted) return;
    TestEndOfRun();
}

void GameManager::TestEndOfRun() {
    GameTime* clock = GameTime::Instance();
    if (!clock || !gameStats) return;
    const int bosses = aliensSpawner ? aliensSpawner->BossCount() : 0;
    if (gameStats->KilledBosses() != bosses) return;
    const float t = clock->CurrentTime();
    const float b = clock->BossTime();
    switch (Mode()) {
        case GameMode::Beacon:
            if (const BeaconZone* beacon = BeaconZone::Instance(); beacon && t > beacon->MapEndTime() + b)
                EndGame(true);
            break;
        case GameMode::Harvest:
            if (t > MapEndTime() + b) {
                const DropZone* zone = DropZone::Instance();
                EndGame(zone && zone->GoalReached());
            }
            break;
        default:
            if (t > MapEndTime() + b) EndGame(true);
            break;
    }
}

void GameManager::OnCharacterDied(Character& character) {
    if (!character.Is<Enemy>()) return;
    ++KillCount;
    if (OnKillCounted.HasSubscribers()) OnKillCounted(KillCount);
}

// A death is decided once; its delayed end is dropped when the run has
// already been won or quit meanwhile.
void GameManager::OnPlayerDie(Player& dying) {
    if (playerDead) return;
    playerDead = true;
    if (CharacterInput* input = dying.Input()) input->SetEnabled(false);
    if (freeResurrections >= 1) {
        --freeResurrections;
        DelayedCall(this, 2, [this] {
            if (!Ended()) RevivePlayer();
        });
        return;
    }
    DelayedCall(this, 1, [this] {
        if (Ended()) return;
        if (ResurrectionCount != 0 || CurrentMap().type == MapType::Tutorial)
            EndGame(false);
        else
            OpenRevivalPopup();
    });
}

// Content without the revival popup (a test's small scene) counts as the offer declined.
void GameManager::OpenRevivalPopup() {
    Popup* found = nullptr;
    try {
        found = &Popups::Get("RevivalPopup");
    } catch (const ContentError&) {
        EndGame(false);
        return;
    }
    Popup& popup = *found;
    auto* offer = popup.Get<RevivalOffer>();
    if (!offer) {
        popup.Hide();
        EndGame(false);
        return;
    }
    Ref<GameManager> self(this);
    offer->Setup(
        [self] {
            if (self && !self->Ended()) self->RevivePlayer();
        },
        [self] {
            if (self) self->EndGame(false);
        });
    popup.Show();
}

Popup* GameManager::ShownLevelUpCards() const {
    const RunScreens* screens = RunScreens::Of(Object());
    return screens ? screens->ShownLevelUpCards() : nullptr;
}

void GameManager::RevivePlayer() {
    if (!player) return;
    player->Revive();
    playerDead = false;
    if (CharacterInput* input = player->Input()) input->SetEnabled(true);
    if (!gameStats || gameStats->UpgradesAfterResurrection < 1) {
        DelayedCall(this, 0.3, [this] {
            if (!context || !context->WheelOpen) ReleaseClock();
        });
    } else if (Popup* open = ShownLevelUpCards()) {
        upgradeBehind = open->OnHideFinished.Subscribe(this, &GameManager::ShowResurrectionUpgradesAfterLevelUp);
    } else if (!ShowUpgradePopup(&GameManager::OnResurrectionUpgradePopupHide)) {
        ReleaseClock();
    }
    ResurrectionBlast();
    if (OnPlayerRevived.HasSubscribers()) OnPlayerRevived();
}

// Idle pooled enemies lie inactive under the container: only live ones are hit.
void GameManager::ResurrectionBlast() {
    if (!aliensContainer) return;
    const auto* map = CurrentMapData();
    const float damage = map ? map->BombDamage : 1000;
    std::vector<Ref<Character>> targets;
    SceneObject& container = *aliensContainer;
    for (std::size_t i = 0; i < container.ChildCount(); ++i) {
        SceneObject& child = container.Child(i);
        Character* character = child.Get<Character>();
        if (!character || !child.ActiveInHierarchy()) continue;
        if (CharacterController* controller = character->Controller(); controller && controller->IsReleased()) continue;
        targets.emplace_back(character);
    }
    for (const auto& target : targets)
        if (target) ApplyHit(*target, Hit::Of(-damage));
}

void GameManager::EndGame(bool victory) {
    if (Ended()) return;
    isGameStarted = false;
    Victory = victory;
    outcome = victory ? GameOutcome::Won : GameOutcome::Lost;
    GameTime* clock = GameTime::Instance();
    const EndGameData data(CurrentMap(), Mode(), victory ? GameOutcome::Won : GameOutcome::Lost,
                           clock ? clock->CurrentTime() : 0, RealTime - gameplayStartTime);
    exitFromEngGamePopup = true;
    finishGame = true;
    if (OnGameEnded.HasSubscribers()) OnGameEnded(data);
    // The results are the way out of a run: when they cannot be built the
    // failure is told and the run leads back to the menu at once.
    try {
        Popups::Get("EndGamePopup").Show();
    } catch (const std::exception& error) {
        LogError("The results of the run cannot be shown: {}", error.what());
        if (LoadingScreen* loader = LoadingScreen::Live()) loader->LoadScene("MainMenu");
    }
}

void GameManager::Quit() {
    if (Ended()) return;
    exitFromPause = true;
    GameTime* clock = GameTime::Instance();
    const EndGameData data(CurrentMap(), Mode(), GameOutcome::Interrupted, clock ? clock->CurrentTime() : 0,
                           RealTime - gameplayStartTime);
    if (OnGameEnded.HasSubscribers()) OnGameEnded(data);
}

// Deleting a snapshot that an ended run left behind is flushed at once so
// that it can never be resumed.
void GameManager::SaveResumeData() {
    if (!LocalSaves::Available()) return;
    const bool writable = !Ended() && CurrentMap().type != MapType::Tutorial && GameNow() > 5;
    if (writable && resumeData) {
        resumeData->SetPlayerId(playerId);
        resumeData->SaveResumeData(*this);
        LocalSaves::StoreResume(playerId, resumeData->ToJson());
        // A run that can be resumed keeps what it cost: the profile goes
        // with the snapshot, in the same flush, so that a game killed after
        // a mere window switch neither gives the energy back nor loses the run.
        if (signedIn) signedIn->Save();
        LocalSaves::Flush();
        LogInfo("RESUME SAVED at {:.0f} s", GameNow());
        return;
    }
    if (!writable && LocalSaves::HasResume(playerId)) {
        LogInfo("RESUME DELETED");
        LocalSaves::DropResume(playerId);
    }
}

}  // namespace Drovenix::Gameplay
