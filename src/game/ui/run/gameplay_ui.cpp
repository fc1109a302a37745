/*
 * Listens to the run's events and turns them into changes of the display, with the level-up queue
 * as its most delicate part. The state of that queue (`open`, `queued`, `nextExp`, `popup`) lives
 * in the run context, so code outside this class can share it. Player data reaches it through the
 * static `SOPlayerData::display`, which Awake points at the nested `Display`. A gained level goes
 * through HandleLevelUpdated, which either opens the cards or leaves a subscription that opens
 * them once the popup in front has gone. Shield bars follow two maps of subscriptions, one for
 * charge and one for updates, both keyed by the shield's address.
 */
#include "game/ui/run/gameplay_ui.h"

#include "engine/input/input.h"
#include "engine/ui/event_system.h"
#include "engine/ui/popup.h"
#include "game/common/shown.h"
#include "game/enemies/alien_spawner.h"
#include "game/enemies/modes/beacon_part.h"
#include "game/enemies/modes/beacon_zone.h"
#include "game/items/gadgets/shield_item.h"
#include "game/items/item_inventory.h"
#include "game/loot/chest.h"
#include "game/run/game_manager.h"
#include "game/run/gameplay_stats.h"
#include "game/run/player.h"
#include "game/run/run_context.h"
#include "game/ui/kit/names.h"
#include "game/ui/menu/scene_loader.h"
#include "game/ui/run/hud/mode_bars.h"
#include "game/ui/run/hud/stat_bar.h"
#include "game/ui/run/popups/loot_wheel_popup.h"
#include "game/ui/run/popups/upgrade_screen_popup.h"
#include "game/ui/run/run_kind.h"

namespace Drovenix::UI {

namespace {
const bool registered = RegisterClasses<GameplayUI>();

}  // namespace

void GameplayUI::Describe(Schema<GameplayUI>& schema) {
    schema.Field("playerData", &GameplayUI::playerData)
        .Field("startButton", &GameplayUI::startButton)
        .Field("resetButton", &GameplayUI::resetButton)
        .Field("experienceBar", &GameplayUI::experienceBar)
        .Field("bossLifeBar", &GameplayUI::bossLifeBar)
        .Field("harvestCounter", &GameplayUI::harvestCounter)
        .Field("beaconPartBar", &GameplayUI::beaconPartBar)
        .Field("statBarsParent", &GameplayUI::statBarsParent)
        .Field("statBarTemplate", &GameplayUI::statBarTemplate)
        .Field("shieldColor", &GameplayUI::shieldColor)
        .Method("StartNewGame", &GameplayUI::StartNewGame)
        .Method("ResetProgress", &GameplayUI::ResetProgress);
}

GameplayUI* GameplayUI::In(const Component& from) {
    // Reads the pointer that Awake stores in the run context, so no scene search is needed.
    return Gameplay::RunContext::PieceOf(from, &Gameplay::RunContext::Display);
}

// Hands out a pointer into the run context itself, so writes through it are seen by everyone who
// reads the run's cards. Callers have to check it for null.
Gameplay::RunContext::LevelUpCards* GameplayUI::Cards() const {
    Gameplay::RunContext* run = Gameplay::RunContext::Of(*this);
    return run ? &run->LevelUp : nullptr;
}

// Leaves `popup` alone: the checks for shown cards need `open` as well, so clearing the flag is
// enough for them to answer no.
void GameplayUI::ResetRunState() {
    if (Gameplay::RunContext::LevelUpCards* cards = Cards()) {
        cards->open = false;
        cards->queued = false;
        cards->nextExp = 0;
    }
}

// Both parts are needed. MarkUpgradePopupOpen sets only the flag, so until a popup is stored as
// well, the cards do not count as open.
bool GameplayUI::Display::UpgradePopupOpen() const {
    const Gameplay::RunContext::LevelUpCards* cards = owner.Cards();
    return cards && cards->open && cards->popup;
}

eng::Popup* GameplayUI::ShownLevelUpCards() const {
    const Gameplay::RunContext::LevelUpCards* cards = Cards();
    return cards && cards->open ? cards->popup.Get() : nullptr;
}

// Takes the new total, not the gain, while AddQueuedExperience adds a gain to it. With a total of
// 120 queued and a reward of 30 added, UpdateExpNext hands 150 to the player data.
void GameplayUI::Display::QueueExperience(int total) {
    if (Gameplay::RunContext::LevelUpCards* cards = owner.Cards()) cards->nextExp = total;
    owner.UpdateExpQueue();
}

void GameplayUI::Display::AddQueuedExperience(int reward) {
    if (Gameplay::RunContext::LevelUpCards* cards = owner.Cards()) cards->nextExp += reward;
}

bool GameplayUI::Display::ExperienceQueued() const {
    const Gameplay::RunContext::LevelUpCards* cards = owner.Cards();
    return cards && cards->queued;
}

void GameplayUI::Display::MarkUpgradePopupOpen() {
    if (Gameplay::RunContext::LevelUpCards* cards = owner.Cards()) cards->open = true;
}

// The static pointer has room for one display, so the last one to awake is the one that player
// data talks to.
void GameplayUI::Awake() {
    if (Gameplay::RunContext* run = Gameplay::RunContext::Of(*this)) run->Display = this;
    statBars.clear();
    ResetRunState();
    SOPlayerData::display = &display;
}

void GameplayUI::OnDestroy() {
    // A newer display may have put itself here already; clearing without the check would cut that
    // one off.
    if (SOPlayerData::display == &display) SOPlayerData::display = nullptr;
}

void GameplayUI::Start() { ShowStandAloneButtons(SceneLoader::Instance() == nullptr); }

void GameplayUI::OnEnable() {
    listening += GameManager::OnGameEnded.Subscribe(this, &GameplayUI::HandleGameEnded);
    listening += GameManager::OnPlayerSpawned.Subscribe(this, &GameplayUI::HandlePlayerSpawned);
    // A player who spawned before this was enabled has already raised the event, so that player is
    // taken up directly.
    if (Gameplay::Player* player = Gameplay::RunContext::PlayerOf(*this)) HandlePlayerSpawned(*player);
    listening += Gameplay::AlienSpawner::OnBossSpawned.Subscribe(this, &GameplayUI::HandleBossSpawned);
    listening +=
        Gameplay::AlienSpawner::OnChallengeBossSpawned.Subscribe(this, &GameplayUI::HandleChallengeBossSpawned);
    listening += Gameplay::AlienSpawner::OnBossDie.Subscribe(this, &GameplayUI::HandleBossDie);
    if (playerData) listening += playerData->OnLevelUpdated.Subscribe(this, &GameplayUI::HandleLevelUpdated);
    // The mode is read once per enabling; the beacon events are subscribed to only in a beacon
    // run.
    const GameMode mode = RunKind::Mode(*this);
    if (mode == GameMode::Harvest) SetShown(harvestCounter, true);
    if (mode == GameMode::Beacon) {
        listening += Gameplay::BeaconPart::OnBeaconPartAppear.Subscribe(this, &GameplayUI::HandleBeaconPartAppear);
        listening +=
            Gameplay::BeaconZone::OnBeaconPartCompleted.Subscribe(this, &GameplayUI::HandleBeaconPartCompleted);
        listening += Gameplay::BeaconZone::OnPartLifeTimeConcluded.Subscribe(this, &GameplayUI::HideBeaconPartBar);
    }
}

void GameplayUI::HandleBeaconPartAppear(Gameplay::BeaconPart& part) {
    if (!beaconPartBar) return;
    beaconPartBar->Setup(part.LifeTime);
    beaconPartBar->Object().SetActive(true);
}

// A part fitted that is not the beacon's last gives the bar's place back to
// the experience.
void GameplayUI::HandleBeaconPartCompleted(int part) {
    // If the beacon takes 3 parts, parts 1 and 2 bring the experience bar back and part 3 leaves
    // it as it is. The part's own bar goes in either case.
    if (part != Gameplay::BeaconZone::MaxParts(*this)) SetShown(experienceBar, true);
    HideBeaconPartBar();
}

std::vector<eng::Graphic*> GameplayUI::GetEventSystemRaycastResults() {
    return eng::EventSystem::RaycastAll(eng::Input::PointerPosition());
}

void GameplayUI::HideBeaconPartBar() {
    if (beaconPartBar) beaconPartBar->Object().SetActive(false);
}

// Experience already held back keeps its subscription in `queued`, which UpdateExpNext clears.
void GameplayUI::OnDisable() {
    listening.Clear();
    playerItems.Reset();
    afterWheel.Reset();
    afterCards.Reset();
}

// A level gained at life 0 gets no popup, so nothing would ever clear the
// flag: clearing it here keeps later levels and the revive's cards working.
void GameplayUI::HandleLevelUpdated() {
    const Gameplay::Player* player = Gameplay::RunContext::PlayerOf(*this);
    Gameplay::RunContext::LevelUpCards* cards = Cards();
    if (player && player->Life() <= 0) {
        if (cards) cards->open = false;
        return;
    }
    const Gameplay::GameplayStats* sheet = Gameplay::RunContext::SheetOf(*this);
    // One showing opens from here, so only the rest are owed: 3 upgrades per level give a count of
    // 2. The count is set, not added to, and is 0 without a stats sheet.
    upgradeCount = sheet ? sheet->UpgradesByLevel - 1 : 0;
    // Behind an open wheel (or the wheel that a reroll puts in its place).
    if (LootWheelPopup::IsPopupActive(*this)) {
        afterWheel = LootWheelPopup::OnPopupClosed.Subscribe(this, &GameplayUI::OpenAfterWheel);
        return;
    }
    eng::Popup* shown = cards ? cards->popup.Get() : nullptr;
    // With the flag set but no popup stored there is nothing whose hiding could be awaited, so the
    // cards open at once below.
    if (cards && cards->open && shown) {
        // One follow-up for the open cards, however many levels land behind them.
        afterCards = shown->OnHideFinished.Subscribe(this, &GameplayUI::OpenUpgradePopup);
        return;
    }
    OpenUpgradePopup();
}

void GameplayUI::OpenAfterWheel() {
    // Dropped first, so that a later closing of a wheel does not open cards that no level has
    // earned.
    afterWheel.Reset();
    OpenUpgradePopup();
}

// Shows the cards and chains the owed showings: each hide takes one off `upgradeCount` and calls
// this again until the count is 0. A count of 2 therefore gives three showings in all.
void GameplayUI::OpenUpgradePopup() {
    eng::Popup& popup = eng::Popups::Get("UpgradePopup");
    popup.Show();
    // The popup and the delayed call may outlast this display, so the callbacks hold a `Ref` and
    // test it instead of using a bare `this`.
    Ref<GameplayUI> self(this);
    popup.SetOnHideFinished([self](SceneObject&) {
        if (!self) return;
        DelayedCall(self.Get(), 0.3, [self] {
            const Gameplay::RunContext::LevelUpCards* cards = self ? self->Cards() : nullptr;
            // Checked after the pause, because other cards can have opened in the meantime. The
            // owed count then stays as it is, and no second showing is put on top.
            if (!self || (cards && cards->open)) return;
            if (self->upgradeCount > 0) {
                --self->upgradeCount;
                self->OpenUpgradePopup();
            }
        });
    });
}

// Does nothing without a stored popup, since the held experience is released by that popup's
// hiding.
void GameplayUI::UpdateExpQueue() {
    Gameplay::RunContext::LevelUpCards* cards = Cards();
    eng::Popup* shown = cards ? cards->popup.Get() : nullptr;
    if (!shown) return;
    cards->queued = true;
    queuedBehind = shown;
    queued += shown->OnHideFinished.Subscribe(this, &GameplayUI::UpdateExpNext);
}

void GameplayUI::UpdateExpNext() {
    Gameplay::RunContext::LevelUpCards* cards = Cards();
    // The queue is emptied before SetExp runs. Should SetExp call back into the display,
    // ExperienceQueued already answers false, and a queue begun during that call is not wiped by
    // the Clear below.
    if (cards) cards->queued = false;
    queued.Clear();
    queuedBehind = nullptr;
    if (playerData && cards) playerData->SetExp(cards->nextExp);
}

void GameplayUI::HandleBossSpawned(Gameplay::CharacterController&, const std::string&) {
    SetShown(experienceBar, false);
    SetShown(bossLifeBar, true);
}

void GameplayUI::HandleChallengeBossSpawned(Gameplay::CharacterController& boss1, Gameplay::CharacterController&,
                                            const std::string& bossName) {
    // The second boss can be left out because HandleBossSpawned uses neither of its arguments and
    // only swaps the bars.
    HandleBossSpawned(boss1, bossName);
}

void GameplayUI::HandleBossDie() {
    SetShown(experienceBar, true);
    SetShown(bossLifeBar, false);
}

// Dropping `shieldCharges` along with the bars matters: a refill after the end would otherwise
// make a new bar. Items are heard again from the next spawned player on.
void GameplayUI::HandleGameEnded(const Brackenspire::Data::EndGameData&) {
    for (auto& [stat, bar] : statBars)
        if (bar) Destroy(bar->Object());
    statBars.clear();
    shieldUpdates.clear();
    shieldCharges.clear();
    playerItems.Reset();
    if (SceneLoader::Instance() == nullptr) ShowStandAloneButtons(true);
}

// The survivor's shields come as items: one from a pickup, or held when a
// run is resumed.
void GameplayUI::HandlePlayerSpawned(Gameplay::Player& player) {
    Items::ItemInventory* inventory = player.ItemsInventory.Get();
    if (!inventory) return;
    // Subscribes before walking the items already held. A shield met both ways still gets one bar,
    // as AddShieldBar turns down a stat that has one.
    playerItems = inventory->OnItemEquiped.Subscribe(this, &GameplayUI::HandleItemEquiped);
    for (const auto& [kind, item] : inventory->Items())
        if (item) HandleItemEquiped(*item);
}

void GameplayUI::HandleItemEquiped(Items::Item& item) {
    auto* shield = dynamic_cast<Items::ShieldItem*>(&item);
    if (!shield) return;
    Ref<Items::ShieldItem> held(shield);
    Ref<GameplayUI> self(this);
    // This subscription outlives the bar, which is how a spent shield gets a new one. A charge
    // going 50, 0, 20 makes a bar, removes it and makes another; positive updates in between
    // change nothing here.
    shieldCharges[shield] = shield->shieldStat.OnStatUpdated.Subscribe([self, held](float value, float, float, float) {
        if (self && held && value > 0) self->AddShieldBar(*held.Get());
    });
    AddShieldBar(*shield);
}

// May be called on each positive update of the charge: an empty charge, an existing bar, or a
// missing template or holder makes it return without a change.
void GameplayUI::AddShieldBar(Items::ShieldItem& shield) {
    Gameplay::Stat& stat = shield.shieldStat;
    if (stat.Value() <= 0 || statBars.contains(&stat) || !statBarTemplate) return;
    SceneObject* parent = statBarsParent.empty() ? nullptr : Object().OwnerScene().Find(statBarsParent);
    if (!parent) return;
    StatBar& bar = Instantiate(*statBarTemplate, parent);
    // Lets the template itself be kept inactive in the scene.
    bar.Object().SetActive(true);
    bar.SetupBar(stat, shieldColor);
    statBars[&stat] = &bar;
    shieldUpdates[&shield] = shield.OnShieldUpdated.Subscribe(this, &GameplayUI::OnShieldUpdated);
}

// Only an empty charge takes the bar away. The entry in `shieldCharges` stays, so a refill is
// still noticed.
void GameplayUI::OnShieldUpdated(Items::ShieldItem& item, Gameplay::Stat& stat) {
    if (stat.Value() > 0) return;
    shieldUpdates.erase(&item);
    RemoveStatBar(stat);
}

// The stat serves only as a key and is not read. If the bar object has already gone, just the
// entry is erased.
void GameplayUI::RemoveStatBar(const Gameplay::Stat& stat) {
    const auto found = statBars.find(&stat);
    if (found == statBars.end()) return;
    if (StatBar* bar = found->second.Get()) Destroy(bar->Object());
    statBars.erase(found);
}

void GameplayUI::ShowStandAloneButtons(bool shown) {
    SetShown(startButton, shown);
    SetShown(resetButton, shown);
}

void GameplayUI::StartNewGame() {
    // Cleared before the manager starts the run, so that nothing from the last run's queue is
    // standing when the new one begins.
    ResetRunState();
    if (GameManager* manager = Gameplay::RunContext::ManagerOf(*this)) manager->StartNewGame();
    ShowStandAloneButtons(false);
    // The previous run may have ended in the middle of a boss fight, with this bar still up.
    SetShown(bossLifeBar, false);
    if (Gameplay::BeaconZone::Instance()) HideBeaconPartBar();
}

void GameplayUI::ResetProgress() {
    if (GameManager* manager = Gameplay::RunContext::ManagerOf(*this)) manager->ResetProgress();
}

}  // namespace Drovenix::UI
