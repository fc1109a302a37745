/*
 * Shows one reward or item as a plate, an icon and either an amount or the marks of a piece of
 * gear. The Setup overloads turn products, currencies and owned gear into sprites and end in one
 * of two forms: counted things mostly go through SetAmount, weapons and equipment through
 * GearForm. Each form switches off marks of the other, so the order of calls on a reused view
 * matters. Missing catalogues lead to empty sprite names, not to a failure.
 */
#include "game/ui/equipment/item_auto_view.h"

#include <fmt/format.h>
#include <cmath>

#include "engine/ui/widgets/image.h"
#include "engine/ui/widgets/text.h"
#include "game/common/shown.h"
#include "game/data/catalogues/presentation_tables.h"
#include "game/data/catalogues/so_body_parts.h"
#include "game/data/catalogues/so_gear.h"
#include "game/data/catalogues/so_gear_library.h"
#include "game/data/catalogues/so_library.h"
#include "game/data/records/currency.h"
#include "game/data/records/product.h"
#include "game/data/user/owned_gear.h"
#include "game/ui/kit/labels.h"
#include "game/ui/kit/names.h"

namespace Drovenix::UI {

namespace {
const bool registered = RegisterClasses<ItemAutoView>();
}  // namespace

void ItemAutoView::Describe(Schema<ItemAutoView>& schema) {
    schema.Field("products", &ItemAutoView::products)
        .Field("rarityMarks", &ItemAutoView::rarityMarks)
        .Field("icon", &ItemAutoView::icon)
        .Field("dotIcon", &ItemAutoView::dotIcon)
        .Field("amount", &ItemAutoView::amount)
        .Field("special", &ItemAutoView::special)
        .Method("Touch", &ItemAutoView::Touch);
}

// Zero and negative counts give no text, and 999 reads "x999". From 1000 on the count is in
// thousands and loses the "x": 1500 becomes "1.50", then "1.5K".
std::string ItemAutoView::AmountText(int count) {
    if (count <= 0) return {};
    if (count < 1000) return fmt::format("x{}", count);
    // At most two decimals, without trailing zeros.
    std::string text = fmt::format("{:.2f}", count / 1000.0);
    while (text.back() == '0') text.pop_back();
    // The dot stops the loop above before it can eat zeros of the whole number: 100000 goes from
    // "100.00" to "100." and ends as "100K".
    if (text.back() == '.') text.pop_back();
    return text + "K";
}

void ItemAutoView::SetAmount(int count) {
    if (eng::Text* label = amount.Get()) {
        // GearForm switches this label off, so it has to be switched on again when the view goes
        // from gear to a counted item.
        label->Object().SetActive(true);
        label->SetText(AmountText(count));
    }
    SetShown(rarityMarks.dot, false);
    rarityMarks.HideRange();
}

void ItemAutoView::Setup(const Product& product) {
    // Gear leaves early because its picture depends on type and rarity together and it shows a
    // range instead of an amount.
    if (product.type == Product::Type::Equipment) {
        Setup(product.equipment, product.rarity, product.rarityRange, product.special);
        return;
    }
    if (product.type == Product::Type::Weapon) {
        Setup(product.weapon, product.rarity, product.rarityRange, product.special);
        return;
    }
    Picture(rarityMarks.plate, products ? products->GetRarity(product) : std::string());
    Picture(icon, products ? products->GetImage(product).value_or(std::string()) : std::string());
    SetAmount(product.amount);
}

void ItemAutoView::Setup(const Brackenspire::Data::Currency& currency) {
    const auto* currencies = products ? products->Currencies() : nullptr;
    Setup(currency.Rarity(), currencies ? currencies->GetImage(currency.type) : std::string(), currency.Amount());
}

// Resolves the rarity to its plate sprite, then goes on to the overload that takes sprite names.
void ItemAutoView::Setup(Rarity rarity, const std::string& iconSprite, int count) {
    const auto* rarities = products ? products->Rarities() : nullptr;
    Setup(rarities ? rarities->GetImage(rarity) : std::string(), iconSprite, count);
}

void ItemAutoView::Setup(const std::string& plateSprite, const std::string& iconSprite, int count) {
    Picture(rarityMarks.plate, plateSprite);
    Picture(icon, iconSprite);
    SetAmount(count);
}

// Takes the amount as finished text and writes it unchanged. It doesn't go through SetAmount, so
// the label's active state, the dot and the range stay as they were.
void ItemAutoView::Setup(const std::string& plateSprite, const std::string& iconSprite, const std::string& count) {
    Picture(rarityMarks.plate, plateSprite);
    Picture(icon, iconSprite);
    if (eng::Text* label = amount.Get()) label->SetText(count);
}

void ItemAutoView::Setup(Brackenspire::WeaponType weapon, Rarity rarity, int range, bool isSpecial) {
    // Each step of the lookup may come back null; an unknown weapon or rarity ends as an empty
    // picture, while the rarity marks are still set.
    const auto* gear = products && products->Weapons() ? products->Weapons()->GetWeapon(weapon) : nullptr;
    const auto* look = gear ? gear->GetRarity(rarity) : nullptr;
    GearForm(look ? look->Image() : std::string(), rarity, BodyPart::Weapon, range, isSpecial);
}

void ItemAutoView::Setup(Brackenspire::EquipmentType equipment, Rarity rarity, int range, bool isSpecial) {
    const auto* gear = products && products->Equipment() ? products->Equipment()->GetEquipment(equipment) : nullptr;
    const auto* look = gear ? gear->GetRarity(rarity) : nullptr;
    // The necklace only stands in as the part when the type isn't found, and it affects nothing
    // but the dot icon.
    GearForm(look ? look->Image() : std::string(), rarity, gear ? gear->GetPart() : BodyPart::Necklace, range,
             isSpecial);
}

void ItemAutoView::Setup(const Brackenspire::Data::User::WeaponUserData& weapon) {
    Setup(weapon.Id(), weapon.Rarity(), weapon.RarityRange(), weapon.Special());
}

void ItemAutoView::Setup(const Brackenspire::Data::User::EquipmentUserData& equipment) {
    Setup(equipment.Id(), equipment.Rarity(), equipment.RarityRange(), equipment.Special());
}

// Common end of the weapon and equipment overloads. The part only selects the dot icon; the rarity
// and range go to the marks.
void ItemAutoView::GearForm(const std::string& picture, Rarity rarity, BodyPart part, int range, bool isSpecial) {
    const auto* rarities = products ? products->Rarities() : nullptr;
    Picture(icon, picture);
    if (eng::Text* label = amount.Get()) label->Object().SetActive(false);
    SetShown(rarityMarks.dot, true);
    SetShown(special, isSpecial);
    rarityMarks.Show(rarities, rarity, range);
    const auto* parts = products ? products->Parts() : nullptr;
    const auto* bodyPart = parts ? parts->Get(part) : nullptr;
    Picture(dotIcon, bodyPart ? bodyPart->DotIcon() : std::string());
}

void ItemAutoView::Touch() {
    // Passes the view itself, so one handler can serve many views and tell which was touched.
    // Without a handler a touch does nothing.
    if (OnTouch) OnTouch(*this);
}

}  // namespace Drovenix::UI
