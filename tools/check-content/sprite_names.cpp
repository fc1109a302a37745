// Every sprite that the catalogues and presentation tables name is baked: a
// misspelt or undrawn picture would draw nothing on the player's screen. An
// empty name is a picture not drawn yet and passes.

#include <fmt/format.h>

#include <functional>
#include <string>

#include "content_rules.h"
#include "engine/render/sprite.h"
#include "game/data/catalogues/presentation_tables.h"
#include "game/data/catalogues/so_body_parts.h"
#include "game/data/catalogues/so_gear_library.h"
#include "game/data/catalogues/so_library.h"
#include "game/data/catalogues/so_survivors.h"

namespace {

using namespace Brackenspire::Data;
using Fail = std::function<void(const std::string&)>;

// A missing sprite is reported through fail, with where as the prefix that tells the reader which
// table or asset to open.
void Expect(const Fail& fail, std::string_view where, const std::string& sprite) {
    if (!sprite.empty() && !eng::Atlases::Find(sprite)) fail(fmt::format("{}: no baked sprite \"{}\"", where, sprite));
}

// E has to be named at the call because only Get can be deduced. The failure text joins where and
// the value's name, so a call with "slot dot" reports "slot dot" followed by the body part.
template <class E, class Get>
void ExpectEach(const Fail& fail, std::string_view where, Get get) {
    for (E value : eng::EnumValues<E>()) {
        std::string place = fmt::format("{} {}", where, eng::NameOf(value));
        // A getter may throw std::out_of_range for a value its table lacks. Catching it inside the
        // loop turns that into a failure for this one value and lets the later ones be checked; an
        // exception of another type ends the rule.
        try {
            Expect(fail, place, get(value));
        } catch (const std::out_of_range&) {
            fail(place + ": the table has no entry");
        }
    }
}

// Takes the base type, so weapons and equipment share it. The number reported is the position in
// Rarities(), counted from 0: the third entry reads "rarity 2".
void CheckGear(const Fail& fail, const Items::SOGear& gear) {
    for (std::size_t i = 0; i < gear.Rarities().size(); ++i)
        Expect(fail, fmt::format("{} rarity {}", gear.AssetPath(), i), gear.Rarities()[i].Image());
}

// The library's sub-catalogues are optional here: a null one is passed over without a failure.
void CheckLibrary(const Fail& fail) {
    const auto& library = eng::Assets::Load<SOLibrary>("data/ui/library");
    if (const SORarities* rarities = library.Rarities()) {
        ExpectEach<Rarity>(fail, "rarity plate", [&](Rarity r) { return rarities->GetImage(r); });
        ExpectEach<Rarity>(fail, "rarity dot", [&](Rarity r) { return rarities->GetDotImage(r); });
        ExpectEach<Rarity>(fail, "rarity badge", [&](Rarity r) { return rarities->GetDiamondSprite(r); });
    }
    if (const SOCurrencies* currencies = library.Currencies()) {
        ExpectEach<CurrencyType>(fail, "currency icon", [&](CurrencyType c) { return currencies->GetImage(c); });
        // GetRarity is checked as a sprite name too, like the picture getters beside it.
        ExpectEach<CurrencyType>(fail, "currency plate", [&](CurrencyType c) { return currencies->GetRarity(c); });
    }
    if (const Items::SOBodyParts* parts = library.Parts()) {
        for (const Items::SOBodyPart* part : parts->parts) {
            if (!part) continue;
            Expect(fail, part->AssetPath() + " image", part->Image());
            Expect(fail, part->AssetPath() + " icon", part->Icon());
            Expect(fail, part->AssetPath() + " dotIcon", part->DotIcon());
        }
    }
    if (const Items::SOWildcards* wildcards = library.Wildcards()) {
        for (BodyPart part : eng::EnumValues<BodyPart>()) {
            const Items::SOWildcard* wildcard = wildcards->GetWildcard(part);
            // A body part without a wildcard is allowed, whereas a rarity that throws out of range
            // inside an existing wildcard is a failure.
            if (!wildcard) continue;
            ExpectEach<Rarity>(fail, wildcard->AssetPath(), [&](Rarity r) { return wildcard->GetImage(r); });
        }
    }
    if (const Items::SOEquipments* equipment = library.Equipment())
        for (const Items::SOEquipment* piece : equipment->Equipments())
            if (piece) CheckGear(fail, *piece);
    if (const Items::SOWeapons* weapons = library.Weapons())
        for (const Items::SOWeapon* weapon : weapons->Weapons())
            if (weapon) CheckGear(fail, *weapon);
}

void CheckMenuTables(const Fail& fail) {
    // These tables are loaded by their own paths, so they are checked whatever the library links
    // to.
    const auto& slots = eng::Assets::Load<SOEquimentParts>("data/ui/equipment_parts");
    ExpectEach<BodyPart>(fail, "slot picture", [&](BodyPart p) { return slots.GetImage(p); });
    ExpectEach<BodyPart>(fail, "slot dot", [&](BodyPart p) { return slots.GetDot(p); });
    const auto& survivors = eng::Assets::Load<Survivors::SOSurvivors>("data/survivors/survivors");
    for (const Survivors::SOSurvivor* survivor : survivors.Survivors)
        if (survivor) Expect(fail, survivor->AssetPath() + " image", survivor->image);
}

// The initialiser is there for its side effect: it adds the rule at start-up, and the lambda does
// its loading only when the rule is run.
const bool registered = check::AddRule("every sprite named is baked", [](const Fail& fail) {
    CheckLibrary(fail);
    CheckMenuTables(fail);
});

}  // namespace
