#pragma once

#include <cstddef>
#include <span>

#include "game/common/engine.h"
#include "game/data/records/product.h"

namespace Brackenspire::Data {

/// One of the shop's offer lists as the profile hears it, knowing no shop:
/// the lists raise these as they sell, the profile's counts listen.
class SOSales : public DataAsset {
public:
    /// A slot's purchase, with the slot's place in the list and what it
    /// gave; heard from every slot the list was made with.
    Event<std::size_t, std::span<const Product>> OnSlotSold;
    /// A purchase the list passes on: only from the slots a download has
    /// filled.
    Event<std::span<const Product>> OnSold;

    virtual std::size_t SlotCount() const = 0;
};

/// The shop's purchases as the profile counts them, knowing no shop: the
/// purchase manager raises one of these with every purchase it tells of,
/// before the save that holds it.
class SOPurchases : public DataAsset {
public:
    Event<> OnVirtualPurchase;
    Event<> OnRealPurchase;
};

}  // namespace Brackenspire::Data
