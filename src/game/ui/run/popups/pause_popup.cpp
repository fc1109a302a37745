/*
 * Fills and runs a run's pause menu: gear and power-up slots, counters, the sound switch, a damage
 * page and the way out. Opening the popup pauses the game clock, then copies the run's state into
 * the widgets; closing it releases that pause. Slots are passive and show what the menu hands
 * them. The damage page builds its rows once, on its first update, by cloning a model row for each
 * weapon and item with recorded damage. The gear page and the damage page share one panel, whose
 * height is refitted whenever the menu opens or the pages swap.
 */
#include "game/ui/run/popups/pause_popup.h"

#include <fmt/format.h>
#include <cmath>
#include <cstdlib>

#include "engine/ui/canvas.h"
#include "engine/ui/popup.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets/image.h"
#include "engine/ui/widgets/text.h"
#include "game/common/app_state.h"
#include "game/common/shown.h"
#include "game/data/catalogues/presentation_tables.h"
#include "game/data/catalogues/so_gear.h"
#include "game/data/so_text.h"
#include "game/data/user/owned_gear.h"
#include "game/data/user/so_inventory.h"
#include "game/data/user/so_settings.h"
#include "game/data/user/so_user_data.h"
#include "game/data/user/so_wallet.h"
#include "game/run/damage_match_stats.h"
#include "game/run/game_manager.h"
#include "game/run/game_time.h"
#include "game/run/run_context.h"
#include "game/run/tables/so_ingame_gear.h"
#include "game/run/tables/so_player_data.h"
#include "game/ui/kit/names.h"
#include "game/ui/menu/scene_loader.h"
#include "game/ui/run/run_display.h"

namespace Drovenix::UI {

namespace {
// Exists for its initialiser, which registers the four component classes while the program's
// statics are set up, before any of them is looked up by the menu.
const bool registered =
    RegisterClasses<PauseMenuItem, PauseMenuDamageStatsElement, PauseMenuDamageStats, PauseMenuPopup>();

}  // namespace

// Slots

void PauseMenuItem::Describe(Schema<PauseMenuItem>& schema) {
    schema.Field("group", &PauseMenuItem::group)
        .Field("itemImage", &PauseMenuItem::itemImage)
        .Field("tile", &PauseMenuItem::tile)
        .Field("starFills", &PauseMenuItem::starFills)
        .Field("redStar", &PauseMenuItem::redStar);
}

// `level` counts from zero, so a star is lit when its index is at most the level: level 0 lights
// one star, level 2 lights three. Alpha goes back to 1 because `SetEmpty` may have hidden the slot
// earlier.
void PauseMenuItem::SetItem(const std::string& image, int level) {
    if (eng::Image* picture = itemImage.Get()) picture->sprite = image;
    if (eng::CanvasGroup* whole = group.Get()) whole->alpha = 1;
    for (std::size_t i = 0; i < starFills.size(); ++i) SetShown(starFills[i], static_cast<int>(i) <= level);
}

// Switches off the parent of each star fill, not just the fill, so the star's holder goes too and
// only the red star is left. `SetItem` does not bring the holders back, and it may run before this
// without undoing it.
void PauseMenuItem::SetPrestige() {
    for (const auto& star : starFills)
        if (SceneObject* fill = star.Get())
            if (SceneObject* holder = fill->Parent()) holder->SetActive(false);
    SetShown(redStar, true);
}

// An empty sprite name leaves the tile as it was, so a rarity without an image does not blank the
// plate.
void PauseMenuItem::SetPlate(const std::string& sprite) {
    if (eng::Image* plate = tile.Get(); plate && !sprite.empty()) plate->sprite = sprite;
}

// Hides by alpha alone: the object stays active, and a later `SetItem` shows it again.
void PauseMenuItem::SetEmpty() {
    if (eng::CanvasGroup* whole = group.Get()) whole->alpha = 0;
}

// Damage rows

void PauseMenuDamageStatsElement::Describe(Schema<PauseMenuDamageStatsElement>& schema) {
    schema.Field("image", &PauseMenuDamageStatsElement::image)
        .Field("damageText", &PauseMenuDamageStatsElement::damageText)
        .Field("itemName", &PauseMenuDamageStatsElement::itemName)
        .Field("progressPercent", &PauseMenuDamageStatsElement::progressPercent)
        .Field("slider", &PauseMenuDamageStatsElement::slider);
}

// Below 10000 the number is written in full; above that `{:g}` keeps up to six significant digits
// and drops trailing zeros. So 9999 stays "9999", 10000 gives "10K", 12345 gives "12.345K" and
// 1234567 gives "1.23457M".
std::string PauseMenuDamageStatsElement::GetDamageText(int value) {
    if (value < 10000) return std::to_string(value);
    if (value < 1000000) return fmt::format("{:g}K", value / 1000.0);
    return fmt::format("{:g}M", value / 1000000.0);
}

void PauseMenuDamageStatsElement::Setup(const std::string& icon, int value, float totalPercent,
                                        const std::string& name) {
    if (eng::Image* picture = image.Get()) picture->sprite = icon;
    if (eng::Text* text = itemName.Get()) text->SetText(name);
    UpdateValue(value, totalPercent);
}

// `totalPercent` is a fraction of one, not a percentage: 0.256 is written as "25.6%" and fills the
// bar to 0.256. The sign of `value` is dropped, since damage arrives below zero.
void PauseMenuDamageStatsElement::UpdateValue(int value, float totalPercent) {
    damage = std::abs(value);
    if (eng::Text* text = damageText.Get()) text->SetText(GetDamageText(damage));
    if (eng::Text* text = progressPercent.Get()) text->SetText(fmt::format("{:.1f}%", totalPercent * 100));
    if (eng::Image* bar = slider.Get()) bar->SetFillAmount(totalPercent);
}

// Damage page

void PauseMenuDamageStats::Describe(Schema<PauseMenuDamageStats>& schema) {
    schema.Field("dataBase", &PauseMenuDamageStats::dataBase)
        .Field("userData", &PauseMenuDamageStats::userData)
        .Field("statElement", &PauseMenuDamageStats::statElement)
        .Field("statsContainer", &PauseMenuDamageStats::statsContainer);
}

// Each catalogue step is tested for null first, so a missing database or prestige table answers
// false.
bool PauseMenuDamageStats::IsPrestige(WeaponType weapon) const {
    return dataBase && dataBase->PrestigeWeapons() && dataBase->PrestigeWeapons()->GetWeapon(weapon);
}

bool PauseMenuDamageStats::IsPrestige(ItemType item) const {
    return dataBase && dataBase->PrestigeItems() && dataBase->PrestigeItems()->GetItem(item);
}

// Building waits for the first update of the page, so nothing is cloned until it is actually
// running. Later updates leave the rows alone, and their figures stay those of the moment they
// were built.
void PauseMenuDamageStats::Update() {
    if (!ready) Build();
}

void PauseMenuDamageStats::Build() {
    // Set before the checks below, so a page that lacks its stats, model row or database stays
    // empty and does not try again on every update.
    ready = true;
    const Gameplay::DamageMatchStats* stats = Gameplay::DamageMatchStats::In(*this);
    const PauseMenuDamageStatsElement* model = statElement.Get();
    if (!stats || !model || !dataBase) return;
    // Damage is counted as the life it took, below zero; the page shows sizes.
    const float total = std::abs(stats->TotalDamage());
    // Both sides are made positive: -100 out of a total of 400 gives 0.25. With no damage at all
    // the share is 0, which avoids dividing by zero.
    auto share = [total](float damage) { return total > 0 ? std::abs(damage) / total : 0.f; };
    // The clone is switched on explicitly, so the model row itself can stay inactive in the
    // layout.
    auto row = [&]() -> PauseMenuDamageStatsElement& {
        PauseMenuDamageStatsElement& made = Instantiate(*model, statsContainer.Get());
        made.Object().SetActive(true);
        return made;
    };
    for (const auto& [weapon, damage] : stats->WeaponStats()) {
        PauseMenuDamageStatsElement& made = row();
        if (const auto* prestige = dataBase->PrestigeWeapons()->GetWeapon(weapon)) {
            made.Setup(prestige->GetImage(), damage, share(static_cast<float>(damage)), prestige->GetName());
            continue;
        }
        // An ordinary weapon's picture and name depend on its rarity, which is read from the
        // player's inventory. A weapon not found there is shown as Common, and one absent from the
        // catalogue gets no picture and its enumeration name.
        const auto* entry = dataBase->Weapons() ? dataBase->Weapons()->GetWeapon(weapon) : nullptr;
        const auto* owned = userData ? userData->Inventory().GetWeapon(weapon) : nullptr;
        const Rarity rarity = owned ? owned->Rarity() : Rarity::Common;
        made.Setup(entry ? entry->ImageAt(rarity) : std::string(), damage, share(static_cast<float>(damage)),
                   entry ? entry->NameAt(rarity) : std::string(NameOf(weapon)));
        weaponStatElements.emplace_back(weapon, Ref<PauseMenuDamageStatsElement>(&made));
    }
    for (const auto& [item, damage] : stats->ItemStats()) {
        PauseMenuDamageStatsElement& made = row();
        // Item damage is fractional. The text takes the whole part, cut towards zero (-12.7 shows
        // as 12), while the share is still worked out from the full value.
        const int shown = static_cast<int>(damage);
        if (const auto* prestige = dataBase->PrestigeItems()->GetItem(item))
            made.Setup(prestige->GetImage(), shown, share(damage), prestige->GetName());
        else if (const auto* entry = dataBase->Items() ? dataBase->Items()->GetItem(item) : nullptr)
            made.Setup(entry->GetImage(), shown, share(damage), entry->GetName());
        else
            made.Setup(std::string(), shown, share(damage), std::string(NameOf(item)));
        itemStatElements.emplace_back(item, Ref<PauseMenuDamageStatsElement>(&made));
    }
}

// The menu

void PauseMenuPopup::Describe(Schema<PauseMenuPopup>& schema) {
    schema.Field("userData", &PauseMenuPopup::userData)
        .Field("ingameGears", &PauseMenuPopup::ingameGears)
        .Field("rarities", &PauseMenuPopup::rarities)
        .Field("playerData", &PauseMenuPopup::playerData)
        .Field("killsCounter", &PauseMenuPopup::killsCounter)
        .Field("goldCounter", &PauseMenuPopup::goldCounter)
        .Field("revivalTokenCounter", &PauseMenuPopup::revivalTokenCounter)
        .Field("items", &PauseMenuPopup::items)
        .Field("powerUps", &PauseMenuPopup::powerUps)
        .Field("powerUpsRow", &PauseMenuPopup::powerUpsRow)
        .Field("powerUpsBand", &PauseMenuPopup::powerUpsBand)
        .Field("mutedSoundIcon", &PauseMenuPopup::mutedSoundIcon)
        .Field("pausePanel", &PauseMenuPopup::pausePanel)
        .Field("damageStatsPanel", &PauseMenuPopup::damageStatsPanel)
        .Field("leaveRun", &PauseMenuPopup::leaveRun)
        .Method("ToggleSound", &PauseMenuPopup::ToggleSound)
        .Method("ToggleDamageStats", &PauseMenuPopup::ToggleDamageStats)
        .Method("Exit", &PauseMenuPopup::Exit)
        .Method("Resume", &PauseMenuPopup::Resume);
}

// Runs each time the popup is switched on, so the widgets are refilled from the run's current
// state. The clock is stopped before anything is read.
void PauseMenuPopup::OnEnable() {
    if (GameTime* clock = GameTime::Instance()) clock->Pause(GameTime::PauseApplicants::PausePopup);
    SetCounters();
    InitializeItems();
    InitializePowerUps();
    InitializeSound();
    FitPanel();
}

// Releases the pause under the same applicant that took it in `OnEnable`; the two must stay
// paired, or the run would remain paused after the menu closes.
void PauseMenuPopup::OnDisable() {
    if (GameTime* clock = GameTime::Instance()) clock->Unpause(GameTime::PauseApplicants::PausePopup);
}

void PauseMenuPopup::SetCounters() {
    if (eng::Text* text = killsCounter.Get()) text->SetText(std::to_string(KillsCounter::KillsCount(*this)));
    if (eng::Text* text = goldCounter.Get()) text->SetText(std::to_string(GoldCounter::GoldCount(*this)));
    if (eng::Text* text = revivalTokenCounter.Get())
        text->SetText(std::to_string(userData ? userData->Wallet().LifeTokens() : 0));
}

// Slots are handed out in order by `next`: the first weapon, then the items, then blanks. With six
// slots, one weapon and two items, slots 0 to 2 are filled and 3 to 5 emptied. Without a weapon
// the items start at slot 0, and items beyond the last slot are not shown.
void PauseMenuPopup::InitializeItems() {
    std::size_t slot = 0;
    auto next = [this, &slot]() -> PauseMenuItem* { return slot < items.size() ? items[slot++].Get() : nullptr; };
    if (playerData && ingameGears) {
        if (!playerData->Weapons().empty()) {
            const auto& main = playerData->Weapons().front();
            if (PauseMenuItem* shown = next()) {
                if (rarities) shown->SetPlate(rarities->GetImage(main.Rarity));
                if (const auto* prestige = ingameGears->PrestigeWeapons()->GetWeapon(main.Id)) {
                    shown->SetItem(prestige->GetImage(), main.Level);
                    shown->SetPrestige();
                } else {
                    shown->SetItem(ingameGears->WeaponImage(main.Id, main.Rarity), main.Level);
                }
            }
        }
        for (const auto& item : playerData->Items())
            if (PauseMenuItem* shown = next()) {
                shown->SetItem(ingameGears->ItemImage(item.Id), item.Level);
                if (ingameGears->PrestigeItems()->GetItem(item.Id)) shown->SetPrestige();
            }
    }
    while (PauseMenuItem* rest = next()) rest->SetEmpty();
}

// Power-ups past the last slot are dropped. `slot` carries over into the second loop, which blanks
// what remains, or every slot when there is no player data.
void PauseMenuPopup::InitializePowerUps() {
    std::size_t slot = 0;
    if (playerData && ingameGears)
        for (const auto& powerUp : playerData->PowerUps())
            if (slot < powerUps.size())
                if (PauseMenuItem* shown = powerUps[slot++].Get())
                    shown->SetItem(ingameGears->PowerUpImage(powerUp.Id), powerUp.Level);
    for (; slot < powerUps.size(); ++slot)
        if (PauseMenuItem* rest = powerUps[slot].Get()) rest->SetEmpty();
}

// With no power-up their row goes and the gear page closes up over it; the
// damage page, a longer list, keeps the whole panel.
void PauseMenuPopup::FitPanel() {
    SceneObject* row = powerUpsRow.Get();
    const eng::CanvasGroup* page = pausePanel.Get();
    // The rectangle being resized belongs to the parent of the gear page, which is why it can also
    // serve the damage page.
    auto* panel = page && page->Object().Parent() ? page->Object().Parent()->Get<eng::RectTransform>() : nullptr;
    if (!row || !panel) return;
    const bool empty = !playerData || playerData->PowerUps().empty();
    const bool damageShown = damageStatsPanel && damageStatsPanel->ActiveSelf();
    const float shrink = empty && !damageShown ? powerUpsBand : 0;
    // Only the difference from the shrink already applied is added, so repeated calls do not pile
    // up. With a band of 120, going from no shrink to an empty row takes 120 off the height;
    // opening the damage page gives 120 back, and a second call in the same state changes nothing.
    panel->sizeDelta.y += panelShrink - shrink;
    panelShrink = shrink;
    row->SetActive(!empty);
}

// The run's switch is seeded from the settings only while it has no value, and starts muted only
// if both effects and music are muted there. Once set, the player's choice in the run is kept when
// the menu is opened again.
void PauseMenuPopup::InitializeSound() {
    if (!Drovenix::AppState::Get().runSoundMuted.has_value()) {
        const auto* settings = userData ? &userData->Settings() : nullptr;
        Drovenix::AppState::Get().runSoundMuted = settings && settings->FX().Muted() && settings->Music().Muted();
    }
    SetShown(mutedSoundIcon, *Drovenix::AppState::Get().runSoundMuted);
}

// The run's switch lays itself over the settings, which it leaves as they are.
void PauseMenuPopup::ToggleSound() {
    Drovenix::AppState::Get().runSoundMuted = !Drovenix::AppState::Get().runSoundMuted.value_or(false);
    SetShown(mutedSoundIcon, *Drovenix::AppState::Get().runSoundMuted);
    const auto* settings = userData ? &userData->Settings() : nullptr;
    // A channel is silent if either the run's switch or its own setting mutes it. With music muted
    // in the settings and effects not, turning the switch off sends true for music and false for
    // effects.
    OnMusicMuted(*Drovenix::AppState::Get().runSoundMuted || (settings && settings->Music().Muted()));
    OnFXMuted(*Drovenix::AppState::Get().runSoundMuted || (settings && settings->FX().Muted()));
}

// The gear page is made transparent and stops catching clicks instead of being switched off, so
// its object stays active behind the damage page.
void PauseMenuPopup::ToggleDamageStats() {
    SceneObject* page = damageStatsPanel.Get();
    if (!page) return;
    page->SetActive(!page->ActiveSelf());
    if (eng::CanvasGroup* panel = pausePanel.Get()) {
        panel->alpha = page->ActiveSelf() ? 0.f : 1.f;
        panel->blocksRaycasts = !page->ActiveSelf();
    }
    // Must follow the switch above, because the fit reads whether the damage page is active.
    FitPanel();
}

// Only starts the hide, and ignores a second press while hiding is under way. The clock is
// released by `OnDisable`, not here.
void PauseMenuPopup::Resume() {
    eng::Popup* popup = Get<eng::Popup>();
    if (popup && !popup->IsHiding()) popup->Hide();
}

// Asks before leaving, and does nothing once the popup is already closing. The question can
// outlive this menu, so the answer goes through a `Ref` that is tested first, not through a bare
// `this`.
void PauseMenuPopup::Exit() {
    const eng::Popup* own = Get<eng::Popup>();
    if (own && own->IsHiding()) return;
    Ref<PauseMenuPopup> self(this);
    leaveRun
        .Ask(
            [self] {
                if (self) self->QuitRun();
            },
            nullptr)
        .Show();
}

// The loader is checked first, so the run is not ended when there is no way to reach the menu. The
// run is then quit before the scene change is requested, and listeners are told last.
void PauseMenuPopup::QuitRun() {
    SceneLoader* loader = SceneLoader::Instance();
    if (!loader) return;
    if (Gameplay::GameManager* manager = Gameplay::RunContext::ManagerOf(*this)) manager->Quit();
    loader->LoadScene("MainMenu");
    OnExitToMenu();
}

}  // namespace Drovenix::UI
