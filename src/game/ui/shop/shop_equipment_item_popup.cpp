/*
 * Fills a confirmation popup for a weapon or a piece of equipment and holds the callback that
 * makes the purchase. The Setup overloads narrow down to one: a product is split by its type, the
 * gear is looked up in the matching catalogue, and the last overload stores the callback and
 * writes the widgets. Purchase then takes the callback, runs it and hides the popup.
 */
#include "game/ui/shop/shop_equipment_item_popup.h"

#include <fmt/format.h>

#include "engine/ui/popup.h"
#include "engine/ui/widgets/image.h"
#include "engine/ui/widgets/text.h"
#include "game/data/catalogues/presentation_tables.h"
#include "game/data/catalogues/so_body_parts.h"
#include "game/data/catalogues/so_gear.h"
#include "game/data/catalogues/so_gear_library.h"
#include "game/data/catalogues/so_library.h"
#include "game/data/so_text.h"
#include "game/ui/kit/labels.h"
#include "game/ui/kit/names.h"
#include "game/ui/shop/shop_product_popup.h"

namespace Drovenix::UI {

namespace {
const bool registered = RegisterClasses<ShopEquipmentItemPopup>();
}  // namespace

void ShopEquipmentItemPopup::Describe(Schema<ShopEquipmentItemPopup>& schema) {
    schema.Field("products", &ShopEquipmentItemPopup::products)
        .Field("rarityTag", &ShopEquipmentItemPopup::rarityTag)
        .Field("itemName", &ShopEquipmentItemPopup::itemName)
        .Field("itemLevel", &ShopEquipmentItemPopup::itemLevel)
        .Field("itemPoints", &ShopEquipmentItemPopup::itemPoints)
        .Field("itemPointsType", &ShopEquipmentItemPopup::itemPointsType)
        .Field("itemDescription", &ShopEquipmentItemPopup::itemDescription)
        .Field("effectsText", &ShopEquipmentItemPopup::effectsText)
        .Field("purchaseLabel", &ShopEquipmentItemPopup::purchaseLabel)
        .Field("rarityTagImage", &ShopEquipmentItemPopup::rarityTagImage)
        .Field("itemBackImage", &ShopEquipmentItemPopup::itemBackImage)
        .Field("itemImage", &ShopEquipmentItemPopup::itemImage)
        .Field("typeImage", &ShopEquipmentItemPopup::typeImage)
        .Field("circleIcon", &ShopEquipmentItemPopup::circleIcon)
        .Field("bodyPartImage", &ShopEquipmentItemPopup::bodyPartImage)
        .Field("healthSprite", &ShopEquipmentItemPopup::healthSprite)
        .Field("attackSprite", &ShopEquipmentItemPopup::attackSprite)
        .Method("Purchase", &ShopEquipmentItemPopup::Purchase);
}

// The reward's rarity goes along with the gear type, because the catalogue lookup finds the gear
// and the rarity then picks the entry within it.
void ShopEquipmentItemPopup::Setup(const Currency& cost, const Product& reward, std::function<void()> action) {
    if (reward.type == Product::Type::Weapon)
        Setup(cost, reward.weapon, reward.rarity, std::move(action));
    else if (reward.type == Product::Type::Equipment)
        Setup(cost, reward.equipment, reward.rarity, std::move(action));
}

void ShopEquipmentItemPopup::Setup(const Currency& cost, Brackenspire::EquipmentType equipment, Rarity rarity,
                                   std::function<void()> action) {
    // When the catalogue or the gear is not found, nothing is written and a callback held from an
    // earlier Setup stays in place.
    if (!products || !products->Equipment()) return;
    if (const SOGear* gear = products->Equipment()->GetEquipment(equipment))
        Setup(cost, *gear, rarity, std::move(action));
}

void ShopEquipmentItemPopup::Setup(const Currency& cost, Brackenspire::WeaponType weapon, Rarity rarity,
                                   std::function<void()> action) {
    if (!products || !products->Weapons()) return;
    if (const SOGear* gear = products->Weapons()->GetWeapon(weapon)) Setup(cost, *gear, rarity, std::move(action));
}

void ShopEquipmentItemPopup::Setup(const Currency& cost, const SOGear& data, Rarity rarity,
                                   std::function<void()> action) {
    // Replaces any callback left from a question that was closed without confirming, so a later
    // confirmation runs the purchase now on show.
    purchase = std::move(action);
    if (products && products->Parts())
        if (auto* part = products->Parts()->Get(data.GetPart())) Picture(bodyPartImage, part->Icon());
    // Plate, dot, name and colour come from one rarity table; without it these widgets are left as
    // they are and the rest is still filled in.
    if (auto* rarities = products ? products->Rarities() : nullptr) {
        Picture(itemBackImage, rarities->GetImage(rarity));
        Picture(circleIcon, rarities->GetDotImage(rarity));
        Write(rarityTag, rarities->GetName(rarity));
        const Color color = rarities->GetColor(rarity);
        if (eng::Image* tag = rarityTagImage.Get()) tag->color = color;
        // The tag's text uses the same colour, darkened by 0.5 in each channel, to stand out from
        // the tag image: (0.9, 0.7, 0.6) becomes (0.4, 0.2, 0.1). Alpha is kept.
        if (eng::Text* tag = rarityTag.Get())
            tag->color = Color{color.r - 0.5f, color.g - 0.5f, color.b - 0.5f, color.a};
    }
    // Life gear is labelled HP with the health sprite; every other category is shown as ATK with
    // the attack sprite.
    const bool life = data.GetCategory() == SOGear::GearCategory::Life;
    Write(itemPointsType, life ? "HP" : "ATK");
    Picture(typeImage, life ? healthSprite : attackSprite);
    const auto* entry = data.GetRarity(rarity);
    // Without an entry for this rarity, the texts, picture and price below keep their earlier
    // contents.
    if (!entry) return;
    Write(itemName, SOText::Of(entry->Name()));
    // The 1 is fixed because gear is shown at its first level; a maximum of 20 reads "1/20".
    Write(itemLevel, fmt::format("1/{}", entry->GetCurrentMaxLevel(0)));
    // The first progression step holds the points shown. The list is tested first because front()
    // needs at least one element.
    Write(itemPoints, entry->progression.empty() ? "" : std::to_string(entry->progression.front().Points()));
    Write(itemDescription, SOText::Of(entry->Description()));
    Write(effectsText, SOText::Of(entry->PasiveDescription()));
    Picture(itemImage, entry->Image());
    // This format puts an x before the amount, so a price of 50 reads as the icon followed by
    // "x50".
    Write(purchaseLabel, PriceLabel(products, cost, "{} x{}"));
}

void ShopEquipmentItemPopup::Purchase() {
    auto action = std::move(purchase);
    // Emptied before the call, so a second press finds nothing to run and a Setup made from inside
    // the action does not lose its new callback.
    purchase = nullptr;
    if (action) action();
    if (Popup* popup = Get<Popup>()) popup->Hide();
}

}  // namespace Drovenix::UI
