/*
 * Keeps six integer counters in an array indexed by the body part's number. The mutators find
 * their slot through one bounds check in Counter, write it, and then raise OnUpdated with the
 * signed change, so a listener already reads the new count. Reset and RawSet write silently, and
 * the schema stores through RawSet, so reading a saved profile raises no update events here.
 */
#include "game/data/user/body_parts_user_data.h"

#include "game/data/records/product.h"

namespace Brackenspire::Data::User {

int* BodyPartsUserData::Counter(BodyPart part) {
    int index = static_cast<int>(part);
    return index >= 0 && index < 6 ? &counters[index] : nullptr;
}

void BodyPartsUserData::Reset() {
    for (int& counter : counters) counter = 0;
}

int BodyPartsUserData::Get(BodyPart part) const {
    int index = static_cast<int>(part);
    return index >= 0 && index < 6 ? counters[index] : 0;
}

// A part without a counter behaves like a stock of 0: it satisfies a demand of 0 or less and no
// other.
bool BodyPartsUserData::HasEnough(BodyPart part, int amount) const {
    int index = static_cast<int>(part);
    return index >= 0 && index < 6 ? counters[index] >= amount : amount <= 0;
}

bool BodyPartsUserData::RawSet(BodyPart part, int amount) {
    int* counter = Counter(part);
    if (!counter) return false;
    *counter = amount;
    return true;
}

void BodyPartsUserData::Set(BodyPart part, int amount) {
    int* counter = Counter(part);
    if (!counter) return;
    // Taken before the write because the event carries the difference: going from 10 to 4 reports
    // -6. Setting the same number again still raises the event, with 0.
    int old = *counter;
    *counter = amount;
    OnUpdated(*this, part, amount - old);
}

void BodyPartsUserData::Add(BodyPart part, int amount) {
    int* counter = Counter(part);
    if (!counter || amount < 1) return;
    *counter += amount;
    OnUpdated(*this, part, amount);
}

void BodyPartsUserData::Add(const Product& product) {
    if (product.type == Product::Type::EquipmentPart) Add(product.part, product.amount);
}

void BodyPartsUserData::Substract(BodyPart part, int amount) {
    int* counter = Counter(part);
    // Rejecting amounts below 1 keeps a negative cost from turning a payment into a gain.
    if (!counter || amount < 1) return;
    *counter -= amount;
    OnUpdated(*this, part, -amount);
}

void BodyPartsUserData::Describe(eng::Schema<BodyPartsUserData>& schema) {
    // Read through the same guarded store as `RawSet`.
    auto member = [&schema](const char* name, BodyPart part) {
        schema.Property(
            name, [part](const BodyPartsUserData& parts) { return parts.Get(part); },
            [part](BodyPartsUserData& parts, int value) { parts.RawSet(part, value); });
    };
    member("Necklace", BodyPart::Necklace);
    member("Gloves", BodyPart::Gloves);
    member("Armor", BodyPart::Armor);
    member("Belt", BodyPart::Belt);
    member("Boots", BodyPart::Boots);
    member("Weapon", BodyPart::Weapon);
}

}  // namespace Brackenspire::Data::User
