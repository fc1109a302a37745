/*
 * Shows the player's countable items as a grid of slots, each with an info panel that opens on
 * demand. The controller sizes the cells in Awake and makes one slot per currency or body part
 * held in Start, copying a prefab under the grid. Slots talk to each other through the static
 * OnBackInfoOpen event: the slot that opens its panel raises it, and every enabled slot shows or
 * hides its own panel in answer. A separate component on the panel watches for the next touch and
 * closes it.
 */
#include "game/ui/equipment/backpack.h"

#include <algorithm>

#include "engine/input/input.h"
#include "engine/ui/event_system.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/popup.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets/image.h"
#include "engine/ui/widgets/text.h"
#include "game/common/shown.h"
#include "game/data/catalogues/presentation_tables.h"
#include "game/data/catalogues/so_body_parts.h"
#include "game/data/user/so_inventory.h"
#include "game/data/user/so_user_data.h"
#include "game/data/user/so_wallet.h"
#include "game/ui/kit/names.h"

namespace Drovenix::UI {

namespace {
const bool registered = RegisterClasses<BackpackButton, BackpackSlot, BackpackInfoDisabler, BackpackController>();
}  // namespace

void BackpackButton::Describe(Schema<BackpackButton>& schema) {
    schema.Method("OpenBackpack", &BackpackButton::OpenBackpack);
}

void BackpackButton::OpenBackpack() { Popups::Get("Backpack").Show(); }

void BackpackSlot::Describe(Schema<BackpackSlot>& schema) {
    schema.Field("currencies", &BackpackSlot::currencies)
        .Field("icon", &BackpackSlot::icon)
        .Field("background", &BackpackSlot::background)
        .Field("counter", &BackpackSlot::counter)
        .Field("infoName", &BackpackSlot::infoName)
        .Field("infoDescription", &BackpackSlot::infoDescription)
        .Field("infoPanel", &BackpackSlot::infoPanel)
        .Field("itemPartBackground", &BackpackSlot::itemPartBackground)
        .Method("ShowInfo", &BackpackSlot::ShowInfo);
}

// The event is static and outlives any slot, so a slot listens only while enabled; OnDisable must
// clear the subscription or the event would still reach a slot that is gone.
void BackpackSlot::OnEnable() { subscriptions += OnBackInfoOpen.Subscribe(this, &BackpackSlot::OnOtherInfoOpen); }
void BackpackSlot::OnDisable() { subscriptions.Clear(); }

void BackpackSlot::Setup(const std::string& name, const std::string& description, int count, const std::string& sprite,
                         const std::string& backgroundSprite) {
    // Each widget is optional: a reference left unset is skipped and the others are still filled.
    // A count of 3 reads "x3".
    if (eng::Text* shown = counter.Get()) shown->SetText("x" + std::to_string(count));
    if (eng::Image* shown = icon.Get()) shown->sprite = sprite;
    if (eng::Image* shown = background.Get()) shown->sprite = backgroundSprite;
    if (eng::Text* shown = infoName.Get()) shown->SetText(name);
    if (eng::Text* shown = infoDescription.Get()) shown->SetText(description);
}

void BackpackSlot::Setup(const Brackenspire::Data::Items::SOBodyPart& part, int amount) {
    // Parts share one background, the slot's own itemPartBackground, where currencies bring one by
    // rarity.
    Setup(part.Name(), part.Description(), amount, part.Image(), itemPartBackground);
}

// Reads the name back from the label, so it is empty until Setup has run or when there is no
// label.
std::string BackpackSlot::ItemName() const {
    const eng::Text* shown = infoName.Get();
    return shown ? shown->text : std::string();
}

void BackpackSlot::ShowInfo() {
    SceneObject* panel = infoPanel.Get();
    if (!panel) return;
    panel->SetActive(!panel->ActiveSelf());
    // The toggle has just closed the panel, so there is nothing to raise and no other slot needs
    // to hear of it.
    if (!panel->ActiveSelf()) return;
    RaiseInfo(*panel);
    OnBackInfoOpen(*this);
}

// The panel leaves the grid for the popup's frame, where it stays at its place on screen, drawn over the
// slots after it and kept inside the frame.
void BackpackSlot::RaiseInfo(SceneObject& panel) {
    // The slot is a direct child of the grid, so the grid's parent is the frame; without both, the
    // panel stays where it is.
    SceneObject* grid = Object().Parent();
    SceneObject* frame = grid ? grid->Parent() : nullptr;
    if (!frame) return;
    eng::RectTransform& rect = RectOf(panel);
    // From the second opening on the panel already hangs under the frame, and only its drawing
    // order and place need renewing.
    if (panel.Parent() != frame) rect.MoveUnder(*frame);
    panel.SetAsLastSibling();
    const Rect area = RectOf(*frame).LocalRect();
    const float width = rect.Size().x;
    constexpr float inset = 24;
    // The limits apply to the pivot, not the edge, hence the share of the width on each side. For
    // a frame from -300 to 300 and a panel 200 wide with its pivot at 0.5, low is -300 + 24 + 100
    // = -176 and high is 176.
    const float low = area.x + inset + width * rect.pivot.x;
    const float high = area.x + area.width - inset - width * (1 - rect.pivot.x);
    // In a frame too narrow for panel and insets, high falls below low; std::clamp requires
    // ordered bounds, so max lifts high to low and the panel keeps to the left inset.
    rect.anchoredPosition.x = std::clamp(rect.anchoredPosition.x, low, std::max(low, high));
}

// The slot that raised the event gets it too; the comparison keeps its own panel open while the
// others close.
void BackpackSlot::OnOtherInfoOpen(BackpackSlot& slot) { SetShown(infoPanel, &slot == this); }

void BackpackInfoDisabler::Describe(Schema<BackpackInfoDisabler>&) {}

// A touch on the interface closes the panel: the next one, not the one that
// opened it, which is still down on its first frames.
void BackpackInfoDisabler::OnEnable() { armed = false; }

void BackpackInfoDisabler::Update() {
    const bool touching = Input::PointerHeld();
    if (!armed) {
        // Arms on the first frame without a touch and still returns, so the closing touch is
        // looked for from the next frame on.
        armed = !touching;
        return;
    }
    if (touching && EventSystem::IsPointerOverUi()) Object().SetActive(false);
}

void BackpackController::Describe(Schema<BackpackController>& schema) {
    schema.Field("userData", &BackpackController::userData)
        .Field("currencies", &BackpackController::currencies)
        .Field("bodyParts", &BackpackController::bodyParts)
        .Field("slotPrefab", &BackpackController::slotPrefab)
        .Field("gridContainer", &BackpackController::gridContainer)
        .Field("grid", &BackpackController::grid)
        .Field("emptyBackpackIcon", &BackpackController::emptyBackpackIcon);
}

void BackpackController::Awake() { SetupGrid(); }

// Each opening is a fresh popup: its slots are made once it stands shown,
// since copies made while it is still held would stay disabled.
void BackpackController::Start() { CreateSlots(); }

void BackpackController::SetupGrid() {
    eng::RectTransform* area = gridContainer.Get();
    eng::GridLayoutGroup* layout = grid.Get();
    if (!area || !layout || layout->constraintCount < 1) return;
    const float columns = static_cast<float>(layout->constraintCount);
    // There is one gap more than there are columns, as the outer edges get one too. A width of 500
    // with 4 columns and a spacing of 20 gives (500 - 5 * 20) / 4 = 100.
    const float side = (area->Size().x - (columns + 1) * layout->spacing.x) / columns;
    layout->cellSize = {side, side};
}

void BackpackController::CreateSlots() {
    // Starts as true and is cleared by the first slot made below, so the icon may be set only
    // after both loops.
    empty = true;
    for (CurrencyType type :
         {CurrencyType::Keys, CurrencyType::SpecialKeys, CurrencyType::LifeToken, CurrencyType::EvolutionToken})
        CreateCurrencySlot(type);
    for (BodyPart part :
         {BodyPart::Armor, BodyPart::Belt, BodyPart::Boots, BodyPart::Gloves, BodyPart::Necklace, BodyPart::Weapon})
        CreatePartSlot(part);
    SetShown(emptyBackpackIcon, empty);
    if (eng::GridLayoutGroup* layout = grid.Get()) LayoutRebuilder::RebuildNow(RectOf(layout->Object()));
}

void BackpackController::CreateCurrencySlot(CurrencyType currency) {
    const BackpackSlot* model = slotPrefab.Get();
    if (!userData || !model || !currencies || !grid) return;
    const int balance = userData->Wallet().Get(currency);
    // Nothing is made for a zero balance, and empty keeps its value.
    if (balance == 0) return;
    empty = false;
    BackpackSlot& slot = Instantiate(*model, &grid->Object());
    slot.Object().SetActive(true);
    slot.Setup(currencies->GetName(currency), currencies->GetDescription(currency), balance,
               currencies->GetImage(currency), currencies->GetRarity(currency));
}

void BackpackController::CreatePartSlot(BodyPart part) {
    const BackpackSlot* model = slotPrefab.Get();
    if (!userData || !model || !bodyParts || !grid) return;
    const int held = userData->Inventory().BodyParts().Get(part);
    const auto* presentation = bodyParts->Get(part);
    // A part without a presentation entry gets no slot even when some are held, and does not count
    // against empty.
    if (held == 0 || !presentation) return;
    empty = false;
    BackpackSlot& slot = Instantiate(*model, &grid->Object());
    slot.Object().SetActive(true);
    slot.Setup(*presentation, held);
}

}  // namespace Drovenix::UI
