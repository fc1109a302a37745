/*
 * Shows the player card and presents each user level that still has a reward due. Enabling the
 * card fills its labels and bar, subscribes to progress changes and then looks for a level reached
 * while nobody was listening. A due level is queued for the level-up popup, marked as rewarded and
 * saved, and the popup later reads its reward from the level table and reveals the items one after
 * another. Alias changes take a separate path: the text is cleaned, sent to the player object and
 * written to the card only after it was accepted.
 */
#include "game/ui/menu/main/player_info_display.h"

#include <algorithm>

#include "engine/ui/layout_group.h"
#include "engine/ui/popup.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets/image.h"
#include "engine/ui/widgets/text.h"
#include "game/backend/so_vantorel_player.h"
#include "game/data/user/so_progress.h"
#include "game/data/user/so_user_data.h"
#include "game/ui/menu/main/widgets.h"
#include "game/ui/menu/popup_manager.h"

namespace Drovenix::UI {

namespace {
const bool registered = RegisterClasses<PlayerInfoDisplay, UserLevelUpPopup>();
using Part = Drovenix::Data::SOSystemData::EquipmentBodyPart;
}  // namespace

void PlayerInfoDisplay::Describe(Schema<PlayerInfoDisplay>& schema) {
    schema.Field("systemData", &PlayerInfoDisplay::systemData)
        .Field("player", &PlayerInfoDisplay::player)
        .Field("alias", &PlayerInfoDisplay::alias)
        .Field("playerLevel", &PlayerInfoDisplay::playerLevel)
        .Field("progressBar", &PlayerInfoDisplay::progressBar)
        .Field("aliasForm", &PlayerInfoDisplay::aliasForm)
        .Field("inputValidator", &PlayerInfoDisplay::inputValidator)
        .Method("OpenAliasForm", &PlayerInfoDisplay::OpenAliasForm)
        .Method("CloseAliasForm", &PlayerInfoDisplay::CloseAliasForm)
        .Method("ChangeAlias", &PlayerInfoDisplay::ChangeAlias);
}

float PlayerInfoDisplay::BarValue(int exp, int needed) {
    const float share = needed > 0 ? static_cast<float>(exp) / static_cast<float>(needed) : 0.f;
    // The floor keeps a sliver of the bar visible: 2 of 100 gives 0.02 and is raised to 0.05,
    // while 30 of 120 stays at 0.25. A needed value of 0 or less avoids the division and also ends
    // at 0.05.
    return std::max(share, 0.05f);
}

void PlayerInfoDisplay::OnEnable() {
    if (!player) return;
    auto& progress = player->Data().Progress();
    listening += progress.OnLevelUpdated.Subscribe([this](int, auto&) { UpdateLevel(); });
    listening += progress.OnExpUpdated.Subscribe([this](int) { WriteLevel(); });
    if (eng::Text* label = alias.Get()) label->SetText(player->Alias());
    WriteLevel();
    const int level = progress.Level();
    int needed = 0;
    // The level is checked against the table size because it indexes the table directly. Past the
    // end, needed stays 0 and BarValue returns its minimum.
    if (systemData && level >= 0 && level < static_cast<int>(systemData->UserExpByUserLevel.size()))
        needed = systemData->UserExpByUserLevel[static_cast<std::size_t>(level)];
    if (eng::Image* bar = progressBar.Get()) bar->SetFillAmount(BarValue(progress.Exp(), needed));
    // Runs last to catch a level gained while the card was disabled, for which no event will reach
    // this subscription.
    UpdateLevel();
}

void PlayerInfoDisplay::OnDisable() { listening.Clear(); }

void PlayerInfoDisplay::WriteLevel() {
    // Levels are stored from 0 and shown from 1, so a stored 4 reads "5".
    if (eng::Text* label = playerLevel.Get(); label && player)
        label->SetText(std::to_string(player->Data().Progress().Level() + 1));
}

void PlayerInfoDisplay::UpdateLevel() {
    if (!player) return;
    auto& progress = player->Data().Progress();
    // This check makes the method harmless to call repeatedly: both OnEnable and the level event
    // use it, and only a level with its reward still due goes further.
    if (!progress.ShouldRewardLevel()) return;
    WriteLevel();
    ShopLevelUpPopup(progress.Level());
    // The level is marked after its popup is queued and before the save, so the saved profile
    // already holds the mark. Saving first would leave the level due again on the next load.
    progress.RewardLevel();
    player->Save();
}

void PlayerInfoDisplay::ShopLevelUpPopup(int level) {
    // The table pointer is copied to a local so that the delayed callbacks capture it by value and
    // do not have to reach through this component when they run.
    Drovenix::Data::SOSystemData* tables = systemData;
    DelayedCall(this, 1, [level, tables] {
        Popup& popup = Popups::Get("UserLevelUp");
        Ref<Popup> held(&popup);
        popup.OnShow.Add(&popup, [held, level, tables] {
            Popup* shown = held.Get();
            // Level 0 has no reward entry, so entry level - 1 belongs to a reached level. A stored
            // level of 3 is shown as 4 and takes entry 2, and the last valid level equals the
            // table size.
            if (!shown || !tables || level < 1 || level > static_cast<int>(tables->RewardsByUserLevel.size())) return;
            shown->Get<UserLevelUpPopup>()->Setup(level + 1,
                                                  tables->RewardsByUserLevel[static_cast<std::size_t>(level - 1)]);
        });
        popup.OnHide.Add(&popup, [] { OnLevelUpPopupClosed(); });
        PopupManager::Show(popup);
    });
}

void PlayerInfoDisplay::OpenAliasForm() {
    if (SceneObject* form = aliasForm.Get()) form->SetActive(true);
    if (InputValidator* validator = inputValidator.Get(); validator && player) validator->SetText(player->Alias());
}

void PlayerInfoDisplay::CloseAliasForm() {
    if (SceneObject* form = aliasForm.Get()) form->SetActive(false);
}

// A text the cleaning changes is left in the field for a second confirm.
void PlayerInfoDisplay::ChangeAlias() {
    InputValidator* validator = inputValidator.Get();
    // The sending flag blocks a second request while the first is still awaited.
    if (!validator || !player || sending) return;
    const std::string text = validator->Text();
    const std::string cleaned = InputValidator::Clean(text, validator->Expression(), validator->MaxLength());
    if (cleaned != text) {
        validator->SetText(cleaned);
        return;
    }
    // An empty text or the current alias ends here without a request, and the form stays open.
    if (text.empty() || text == player->Alias()) return;
    SendAlias(text);
}

// The text is taken by value because the coroutine still needs it after the await, when the
// caller's string has gone out of scope.
Task<void> PlayerInfoDisplay::SendAlias(std::string text) {
    Ref<PlayerInfoDisplay> self(this);
    sending = true;
    const bool accepted = co_await player->ChangeAlias(text);
    // The component can be destroyed during the await, so no member may be touched before this
    // check.
    if (!self) co_return;
    sending = false;
    // A refused alias leaves the form open with its text, and since sending is already false the
    // player can try again.
    if (!accepted) co_return;
    if (eng::Text* label = alias.Get()) label->SetText(text);
    OnAliasUpdated(text);
    CloseAliasForm();
}

void UserLevelUpPopup::Describe(Schema<UserLevelUpPopup>& schema) {
    schema.Field("okButton", &UserLevelUpPopup::okButton)
        .Field("rewardsContainer", &UserLevelUpPopup::rewardsContainer)
        .Field("grid", &UserLevelUpPopup::grid)
        .Field("startScale", &UserLevelUpPopup::startScale)
        .Field("scaleTime", &UserLevelUpPopup::scaleTime)
        .Field("itemDelay", &UserLevelUpPopup::itemDelay)
        .Field("startDelay", &UserLevelUpPopup::startDelay)
        .Field("level", &UserLevelUpPopup::level)
        .Field("gemsItem", &UserLevelUpPopup::gemsItem)
        .Field("energyItem", &UserLevelUpPopup::energyItem)
        .Field("keysItem", &UserLevelUpPopup::keysItem)
        .Field("specialKeysItem", &UserLevelUpPopup::specialKeysItem)
        .Field("weaponPartItem", &UserLevelUpPopup::weaponPartItem)
        .Field("necklacePartItem", &UserLevelUpPopup::necklacePartItem)
        .Field("glovesPartItem", &UserLevelUpPopup::glovesPartItem)
        .Field("armorPartItem", &UserLevelUpPopup::armorPartItem)
        .Field("beltPartItem", &UserLevelUpPopup::beltPartItem)
        .Field("bootsPartItem", &UserLevelUpPopup::bootsPartItem);
}

void UserLevelUpPopup::Awake() {
    eng::GridLayoutGroup* cells = grid.Get();
    eng::RectTransform* container = rewardsContainer.Get();
    if (!cells || !container || cells->constraintCount < 1) return;
    const float columns = static_cast<float>(cells->constraintCount);
    // Square cells fill the container's width with one gap between columns and one at each edge,
    // hence columns + 1 gaps. A width of 650 with 4 columns and a spacing of 10 gives (650 - 50) /
    // 4 = 150.
    const float side = (container->Size().x - cells->spacing.x * (columns + 1)) / columns;
    cells->cellSize = {side, side};
}

void UserLevelUpPopup::OnDisable() { OnUserLevelUpPopupClosed(rewards); }

void UserLevelUpPopup::Setup(int shownLevel, RewardByUserLevel& reward) {
    // The parts must be generated before the copy and the Set calls, which read them. The reward
    // is a reference, so the caller's table entry changes with it.
    reward.GenerateItemParts();
    // The copy is what OnDisable hands to listeners when the popup closes.
    rewards = reward;
    if (eng::Text* label = level.Get()) label->SetText(std::to_string(shownLevel));
    Set(gemsItem.Get(), reward.Stars);
    Set(energyItem.Get(), reward.Energy);
    Set(keysItem.Get(), reward.Keys);
    Set(specialKeysItem.Get(), reward.SpecialKeys);
    Set(weaponPartItem.Get(), reward[Part::Weapon]);
    Set(necklacePartItem.Get(), reward[Part::Necklace]);
    Set(glovesPartItem.Get(), reward[Part::Gloves]);
    Set(armorPartItem.Get(), reward[Part::Armor]);
    Set(beltPartItem.Get(), reward[Part::Belt]);
    Set(bootsPartItem.Get(), reward[Part::Boots]);
    // The button waits for the slot after the last revealed item. With the default delays and an
    // index of 3 that is 2 + 0.1 * 3 = 2.3.
    DelayedCall(this, startDelay + itemDelay * static_cast<float>(index), [this] {
        if (SceneObject* ok = okButton.Get()) ok->SetActive(true);
    });
}

void UserLevelUpPopup::Set(SceneObject* item, int amount) {
    // A reward below 1 takes no slot, so the items that are shown follow each other without a
    // pause for the absent ones.
    if (!item || amount < 1) return;
    Ref<SceneObject> target(item);
    const float grow = startScale;
    const float shrink = scaleTime;
    // The delay is computed now, from the index before it is raised, and the values are captured
    // by copy. The item itself is held through a Ref and skipped if it no longer exists.
    DelayedCall(this, startDelay + itemDelay * static_cast<float>(index), [target, amount, grow, shrink] {
        SceneObject* shown = target.Get();
        if (!shown) return;
        shown->SetActive(true);
        if (eng::Text* label = shown->GetInChildren<eng::Text>(true)) label->SetText("x" + std::to_string(amount));
        // The item appears at startScale and is then scaled to its normal size of 1 over
        // scaleTime.
        shown->SetLocalScale(grow);
        ScaleTo(*shown, 1, shrink);
    });
    ++index;
}

}  // namespace Drovenix::UI
