#pragma once

#include "engine/core/event.h"
#include "engine/core/schema.h"
#include "game/data/records/gear_types.h"

namespace Brackenspire::Data {
class Product;
}

namespace Brackenspire::Data::User {

/// The material parts held, one counter per body part; they pay for gear
/// level-ups. A number outside the body parts names no counter: it reads
/// as 0 and changes nothing.
class BodyPartsUserData final {
public:
    /// The record, the part, and the signed change.
    eng::Event<BodyPartsUserData&, BodyPart, int> OnUpdated;

    void Reset();
    int Get(BodyPart part) const;
    bool HasEnough(BodyPart part, int amount) const;
    /// Without an event; false when the part names no counter.
    bool RawSet(BodyPart part, int amount);
    void Set(BodyPart part, int amount);
    /// Amounts below 1 are ignored.
    void Add(BodyPart part, int amount);
    /// Only material-part products.
    void Add(const Product& product);
    /// Does not stop at zero: callers check `HasEnough` first.
    void Substract(BodyPart part, int amount);

    int Necklace() const { return counters[0]; }
    int Gloves() const { return counters[1]; }
    int Armor() const { return counters[2]; }
    int Belt() const { return counters[3]; }
    int Boots() const { return counters[4]; }
    int Weapon() const { return counters[5]; }

    static void Describe(eng::Schema<BodyPartsUserData>& schema);

private:
    int* Counter(BodyPart part);
    int counters[6] = {};
};

}  // namespace Brackenspire::Data::User
