/*
 * Fills the pooled rows of the evolution track and carries out their purchases. A list raises a
 * row's refresh event with a number; the row looks up its data, sets its texts and icon, and then
 * derives lock, button and dot from the profile in SetState. Buying pays from the wallet, claims
 * in the profile, tells other rows and the screen through static events, and saves last. Similar
 * events close the info panels of the other rows when one is opened.
 */
#include "game/ui/evolution/evolution_elements.h"

#include <fmt/format.h>

#include "engine/ui/popup.h"
#include "engine/ui/widgets/button.h"
#include "engine/ui/widgets/image.h"
#include "engine/ui/widgets/text.h"
#include "game/backend/so_vantorel_player.h"
#include "game/common/shown.h"
#include "game/data/catalogues/so_evolution_catalogue.h"
#include "game/data/so_text.h"
#include "game/data/user/so_evolution.h"
#include "game/data/user/so_progress.h"
#include "game/data/user/so_user_data.h"
#include "game/data/user/so_wallet.h"
#include "game/ui/evolution/evolution_controller.h"
#include "game/ui/kit/names.h"
#include "game/ui/menu/main/popups/get_currency_popup.h"
#include "game/ui/menu/popup_manager.h"

namespace Drovenix::UI {

namespace {
const bool registered = RegisterClasses<EvolutionIngameElement, EvolutionPasiveElement>();
using Brackenspire::Data::Evolution::EvolutionElementType;
}  // namespace

void EvolutionRow::Describe(Schema<EvolutionRow>& schema) {
    schema.Field("data", &EvolutionRow::data)
        .Field("userData", &EvolutionRow::userData)
        .Field("icon", &EvolutionRow::icon)
        .Field("lockedMaterial", &EvolutionRow::lockedMaterial)
        .Field("infoButton", &EvolutionRow::infoButton)
        .Field("notificationDot", &EvolutionRow::notificationDot)
        .Field("shineAnimation", &EvolutionRow::shineAnimation)
        .Field("info", &EvolutionRow::info)
        .Field("infoTitle", &EvolutionRow::infoTitle)
        .Field("infoText", &EvolutionRow::infoText)
        .Field("buyButtonText", &EvolutionRow::buyButtonText)
        .Field("buyButton", &EvolutionRow::buyButton);
}

// The locked look is the grey-out material.
void EvolutionRow::SetElementState(bool locked) {
    // The grey look needs both the lock and the material flag, so IconLocked reports how the icon
    // is drawn and not what the profile holds.
    if (eng::Image* image = icon.Get()) image->greyed = locked && lockedMaterial;
}

bool EvolutionRow::IconLocked() const {
    const eng::Image* image = icon.Get();
    return image && image->greyed;
}

// An active button that can't be paid for stays visible with red text, which lets Buy answer the
// click with an offer; the dot needs both flags.
void EvolutionRow::SetBuyButtonState(bool active, bool affordable) {
    SetShown(buyButton, active);
    if (eng::Text* text = buyButtonText.Get()) text->color = affordable ? Color::White() : Color::Red();
    SetShown(notificationDot, active && affordable);
}

bool EvolutionRow::BuyButtonShown() const {
    const eng::Button* button = buyButton.Get();
    return button && button->Object().ActiveSelf();
}

bool EvolutionRow::NotificationShown() const {
    const SceneObject* dot = notificationDot.Get();
    return dot && dot->ActiveSelf();
}

bool EvolutionRow::InfoShown() const {
    const SceneObject* panel = info.Get();
    return panel && panel->ActiveSelf();
}

void EvolutionRow::HideInfo() { SetShown(info, false); }

void EvolutionRow::ToggleInfo() {
    SetShown(info, !InfoShown());
    // Moves the row's parent, the list it was made under, to the last place among its siblings,
    // whether the panel opens or closes: of three children it takes place 2. A parent at the root
    // is given 0.
    if (SceneObject* parent = Object().Parent())
        parent->SetSiblingIndex(parent->Parent() ? static_cast<int>(parent->Parent()->ChildCount()) - 1 : 0);
}

void EvolutionRow::Shine() {
    SetShown(shineAnimation, true);
    // The delayed call gets its own copy of the reference, so it needs nothing from the row when
    // it runs.
    Ref<SceneObject> shine = shineAnimation;
    DelayedCall(this, 0.5, [shine] { SetShown(shine, false); });
}

void EvolutionRow::ShowGetCurrencyPopup(const Currency& currency) {
    Popup& popup = Popups::Get("GetCurrency");
    if (auto* offer = popup.Object().Get<GetCurrencyPopup>()) offer->Setup(currency);
    if (PopupManager* manager = PopupManager::Instance())
        manager->ShowPopup(popup);
    else
        popup.Show();
}

// In-run elements.

void EvolutionIngameElement::Describe(Schema<EvolutionIngameElement>& schema) {
    schema.Base<EvolutionRow>()
        .Field("levelMark", &EvolutionIngameElement::levelMark)
        .Field("levelMarkText", &EvolutionIngameElement::levelMarkText)
        .Field("infoStats", &EvolutionIngameElement::infoStats)
        .Field("unlockText", &EvolutionIngameElement::unlockText)
        .Field("attackSprite", &EvolutionIngameElement::attackSprite)
        .Field("lifeSprite", &EvolutionIngameElement::lifeSprite)
        .Field("burguerSprite", &EvolutionIngameElement::burguerSprite)
        .Field("bombSprite", &EvolutionIngameElement::bombSprite)
        .Field("attackTitle", &EvolutionIngameElement::attackTitle)
        .Field("lifeTitle", &EvolutionIngameElement::lifeTitle)
        .Field("burguerTitle", &EvolutionIngameElement::burguerTitle)
        .Field("bombTitle", &EvolutionIngameElement::bombTitle)
        .Field("attackInfo", &EvolutionIngameElement::attackInfo)
        .Field("lifeInfo", &EvolutionIngameElement::lifeInfo)
        .Field("burguerInfo", &EvolutionIngameElement::burguerInfo)
        .Field("bombInfo", &EvolutionIngameElement::bombInfo)
        .Field("attackStat", &EvolutionIngameElement::attackStat)
        .Field("lifeStat", &EvolutionIngameElement::lifeStat)
        .Field("burguerStat", &EvolutionIngameElement::burguerStat)
        .Field("bombStat", &EvolutionIngameElement::bombStat)
        .Method("ShowInfo", &EvolutionIngameElement::ShowInfo)
        .Method("Buy", &EvolutionIngameElement::Buy);
}

// Bound here and not in Start, so that a refresh raised before Start has run still reaches the
// row.
void EvolutionIngameElement::Awake() { refreshing = refresh.Subscribe(this, &EvolutionIngameElement::Refresh); }

void EvolutionIngameElement::Start() {
    // These events are static and outlive the row, so the subscriptions last until OnDestroy; a
    // row that is switched off still follows purchases and closes its panel.
    subscriptions += OnElementInfoShow.Subscribe(this, &EvolutionIngameElement::OnOtherInfoShow);
    subscriptions +=
        EvolutionPasiveElement::OnElementInfoShow.Subscribe(this, &EvolutionIngameElement::OnPasiveInfoShow);
    subscriptions += OnElementPurchased.Subscribe(this, &EvolutionIngameElement::OnOtherElementPurchased);
}

void EvolutionIngameElement::OnDestroy() { subscriptions.Clear(); }

void EvolutionIngameElement::OnEnable() {
    // Level and wallet may have changed while the row was off; -1 means that no refresh has set an
    // element yet.
    if (index >= 0) SetState();
}

const EvolutionIngameElement::ElementData* EvolutionIngameElement::Element() const {
    if (!data || index < 0 || index >= static_cast<int>(data->IngameElements.size())) return nullptr;
    return &data->IngameElements[static_cast<std::size_t>(index)];
}

void EvolutionIngameElement::Refresh(int shown) {
    // A pooled row may still show the panel of its former element. An index out of range closes
    // the panel and leaves the rest of the row as it was.
    HideInfo();
    if (!data || shown < 0 || shown >= static_cast<int>(data->IngameElements.size())) return;
    const ElementData& e = data->IngameElements[static_cast<std::size_t>(shown)];
    const std::string* sprite = &attackSprite;
    SOText *title = attackTitle, *text = attackInfo, *stat = attackStat;
    float value = e.Points;
    switch (e.Type) {
        case EvolutionElementType::Attack:
            break;
        case EvolutionElementType::Life:
            sprite = &lifeSprite, title = lifeTitle, text = lifeInfo, stat = lifeStat;
            break;
        case EvolutionElementType::BurguerLife:
            sprite = &burguerSprite, title = burguerTitle, text = burguerInfo, stat = burguerStat;
            break;
        case EvolutionElementType::BombDamage:
            sprite = &bombSprite, title = bombTitle, text = bombInfo, stat = bombStat;
            // Bomb damage is scaled for the text alone: Points of 0.5 reads as 500, while Buy
            // hands on the catalogue's own value.
            value = e.Points * 1000;
            break;
    }
    if (eng::Image* image = icon.Get()) image->sprite = *sprite;
    if (eng::Text* label = infoStats.Get()) label->SetText(SOText::Of(stat) + fmt::format("{}", value));
    if (eng::Text* label = infoTitle.Get()) label->SetText(SOText::Of(title));
    if (eng::Text* label = infoText.Get()) label->SetText(SOText::Of(text));
    if (eng::Text* label = buyButtonText.Get())
        label->SetText(
            fmt::format("<color=white>{}</color>\n<sprite=1> x{}", SOText::Of(unlockText), e.Price.Amount()));
    // SetState finds the element through index, so it has to be set before that call.
    index = shown;
    const auto& elements = data->IngameElements;
    const bool last = shown + 1 == static_cast<int>(elements.size());
    // The mark closes a group of equal levels and names the next one. With element levels 0, 0, 1,
    // row 0 has no mark, row 1 shows Lv.2, and the last row, taking its own level plus one, shows
    // Lv.3.
    const int nextLevel = last ? e.Level + 1 : elements[static_cast<std::size_t>(shown) + 1].Level;
    SetShown(levelMark, last || nextLevel > e.Level);
    // User levels are stored from 0 and read from 1, as the player card shows them.
    if (eng::Text* label = levelMarkText.Get()) label->SetText("Lv." + std::to_string(nextLevel + 1));
    SetState();
}

void EvolutionIngameElement::SetState() {
    const ElementData* e = Element();
    if (!e || !userData) return;
    auto& profile = userData->Data();
    const int claimed = profile.Evolution().IngameElements().LastClaimedElement();
    // With 4 claimed last, rows 0 to 4 are lit, 5 onward are grey, and row 5 alone gets the
    // button, if the user level reaches its element. Row 0 is never grey, even when nothing is
    // claimed and the index is -1.
    SetElementState(index > claimed && index != 0);
    if (profile.Progress().Level() < e->Level)
        SetBuyButtonState(false);
    else
        SetBuyButtonState(index == claimed + 1);
}

void EvolutionIngameElement::SetBuyButtonState(bool active) {
    const ElementData* e = Element();
    // The base method of the same name is hidden here, hence the full qualification; a missing
    // element or profile counts as not affordable.
    EvolutionRow::SetBuyButtonState(active, e && userData && userData->Data().Wallet().CanAfford(e->Price));
}

void EvolutionIngameElement::ShowInfo() {
    ToggleInfo();
    // Raised on closing too. The row skips its own event in OnOtherInfoShow, or its panel would
    // close again at once.
    OnElementInfoShow(*this);
}

void EvolutionIngameElement::Buy() {
    // Level and order are decided in SetState, which shows the button; here the price alone
    // decides between a purchase and the offer popup.
    const ElementData* e = Element();
    if (!e || !userData) return;
    auto& profile = userData->Data();
    if (!profile.Wallet().CanAfford(e->Price)) {
        ShowGetCurrencyPopup(e->Price);
        return;
    }
    // A copy, so that the price paid, the claim and OnPurchased agree whatever listeners do to the
    // catalogue in between.
    const ElementData bought = *e;
    profile.Wallet().Substract(bought.Price);
    // Claimed before the events, because the listeners read the profile: the next row for its
    // button and the screen for its fill.
    profile.Evolution().IngameElements().Claim(bought);
    SetState();
    HideInfo();
    OnElementPurchased(index);
    Shine();
    OnPurchased(bought);
    // Stored as it is shown bought, with what the listeners counted.
    userData->Save();
}

void EvolutionIngameElement::OnOtherInfoShow(EvolutionIngameElement& element) {
    if (&element != this) HideInfo();
}

void EvolutionIngameElement::OnPasiveInfoShow(EvolutionPasiveElement&) { HideInfo(); }

void EvolutionIngameElement::OnOtherElementPurchased(int purchased) {
    if (purchased == index - 1) SetState();
}

// Passive abilities.

void EvolutionPasiveElement::Describe(Schema<EvolutionPasiveElement>& schema) {
    schema.Base<EvolutionRow>()
        .Field("infoBonus", &EvolutionPasiveElement::infoBonus)
        .Field("unlock", &EvolutionPasiveElement::unlock)
        .Method("ShowInfo", &EvolutionPasiveElement::ShowInfo)
        .Method("Buy", &EvolutionPasiveElement::Buy);
}

void EvolutionPasiveElement::Awake() { refreshing = refresh.Subscribe(this, &EvolutionPasiveElement::Refresh); }

void EvolutionPasiveElement::Start() {
    subscriptions += OnElementInfoShow.Subscribe(this, &EvolutionPasiveElement::OnOtherInfoShow);
    subscriptions +=
        EvolutionIngameElement::OnElementInfoShow.Subscribe(this, &EvolutionPasiveElement::OnIngameInfoShow);
    subscriptions += OnElementPurchased.Subscribe(this, &EvolutionPasiveElement::OnOtherElementPurchased);
}

void EvolutionPasiveElement::OnDestroy() { subscriptions.Clear(); }

void EvolutionPasiveElement::OnEnable() {
    if (evolutionIndex >= 0) SetState();
}

// pasiveIndex is a place in the passives table, unlike evolutionIndex, which is a row of the
// track. An empty row has -1 and gets null here, which makes SetState and Buy do nothing.
const EvolutionPasiveElement::PasiveData* EvolutionPasiveElement::Pasive() const {
    if (!data || pasiveIndex < 0 || pasiveIndex >= static_cast<int>(data->Pasives.size())) return nullptr;
    return &data->Pasives[static_cast<std::size_t>(pasiveIndex)];
}

EvolutionController* EvolutionPasiveElement::controller() const { return owner.Get(); }

void EvolutionPasiveElement::SetController(EvolutionController* value) { owner = value; }

bool EvolutionPasiveElement::InfoButtonInteractable() const {
    const eng::Button* button = infoButton.Get();
    return button && button->Interactable();
}

// A pooled row shows one passive after another, or none: every refresh
// starts from a clean row, so a row that was empty can carry a passive again.
void EvolutionPasiveElement::Refresh(int shown) {
    HideInfo();
    evolutionIndex = shown;
    pasiveIndex = -1;
    if (eng::Button* button = infoButton.Get()) button->SetInteractable(true);
    // Passives are keyed one above their row: row 3 asks for key 4, so the last row finds the
    // closing passive under the element count.
    const PasiveData* passive = owner ? owner->PasiveAt(shown + 1) : nullptr;
    // A row beside no passive shows its stop on the groove and nothing else.
    SetShown(infoButton, passive != nullptr);
    if (!passive) {
        SetShown(icon, false);
        if (eng::Button* button = infoButton.Get()) button->SetInteractable(false);
        EvolutionRow::SetBuyButtonState(false, false);
        return;
    }
    if (eng::Image* image = icon.Get()) {
        image->Object().SetActive(true);
        image->sprite = passive->Icon;
    }
    if (eng::Text* label = infoTitle.Get()) label->SetText(SOText::Of(passive->Title));
    if (eng::Text* label = infoBonus.Get()) label->SetText(SOText::Of(passive->Bonus));
    if (eng::Text* label = infoText.Get()) label->SetText(SOText::Of(passive->Description));
    if (eng::Text* label = buyButtonText.Get())
        label->SetText(fmt::format("{}\n<sprite=21> x{}", SOText::Of(unlock), passive->RequiredEvolutionTokens));
    // The map gave the entry itself; claims are compared by place in the table, so that place is
    // looked up before SetState.
    pasiveIndex = data ? data->GetPasiveIndex(passive->Pasive) : -1;
    SetState();
}

void EvolutionPasiveElement::SetState() {
    const PasiveData* passive = Pasive();
    if (!passive || !userData) return;
    auto& profile = userData->Data();
    const int claimed = profile.Evolution().PasiveElements().LastClaimedElement();
    // Unlike the in-run elements, the first passive is grey too until it is claimed.
    SetElementState(pasiveIndex > claimed);
    // The stored level starts at 0 and the required one counts from 1: a passive for level 3 can
    // be bought from stored level 2, as 2 + 1 is not below 3.
    if (profile.Progress().Level() + 1 < passive->RequiredPlayerLevel)
        SetBuyButtonState(false);
    else
        SetBuyButtonState(pasiveIndex == claimed + 1);
}

void EvolutionPasiveElement::SetBuyButtonState(bool active) {
    const PasiveData* passive = Pasive();
    EvolutionRow::SetBuyButtonState(active, passive && userData &&
                                                userData->Data().Wallet().CanAfford(CurrencyType::EvolutionToken,
                                                                                    passive->RequiredEvolutionTokens));
}

void EvolutionPasiveElement::ShowInfo() {
    ToggleInfo();
    OnElementInfoShow(*this);
}

void EvolutionPasiveElement::Buy() {
    const PasiveData* passive = Pasive();
    if (!passive || !userData) return;
    auto& profile = userData->Data();
    const Currency price(CurrencyType::EvolutionToken, passive->RequiredEvolutionTokens);
    if (!profile.Wallet().CanAfford(price)) {
        // Short of tokens, nothing is spent; the offer appears once this chapter is complete, and
        // before that the click has no effect.
        if (profile.Progress().ChapterIsCompleted(Brackenspire::Chapters::_01_TheBigCrash)) ShowGetCurrencyPopup(price);
        return;
    }
    profile.Wallet().Substract(price);
    profile.Evolution().PasiveElements().Claim(passive->Pasive);
    SetState();
    HideInfo();
    // Carries the place in the table, not the row number, and comes after the claim so that
    // listeners read the new state.
    OnElementPurchased(pasiveIndex);
    Shine();
    userData->Save();
}

void EvolutionPasiveElement::OnOtherInfoShow(EvolutionPasiveElement& element) {
    if (&element != this) HideInfo();
}

void EvolutionPasiveElement::OnIngameInfoShow(EvolutionIngameElement&) { HideInfo(); }

// The index is not used: each passive row works out its state again from the profile, and empty
// rows leave SetState at once.
void EvolutionPasiveElement::OnOtherElementPurchased(int) { SetState(); }

}  // namespace Drovenix::UI
