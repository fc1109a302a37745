#pragma once

#include <string>

#include "engine/scene/component.h"
#include "engine/ui/widgets/text.h"

namespace Platform {

class LocalStoreService;
struct StoreProduct;

/// The local store's purchase sheet: the product, its price and the notice
/// that this is a test purchase for which no money is charged. Buy and
/// cancel answer the purchase; hiding the sheet any other way cancels it.
class StoreSheet final : public eng::Component {
public:
    static void Open(LocalStoreService& store, const StoreProduct& product);

    void Buy();
    void Cancel();

    static void Describe(eng::Schema<StoreSheet>& schema);

private:
    /// A store's sheet is the system's, above whatever the game shows meanwhile.
    void LateUpdate() override;
    void Answer(bool buy);

    eng::Ref<eng::Text> product;
    eng::Ref<eng::Text> price;
    LocalStoreService* store = nullptr;
    std::string productId;
    bool answered = false;
};

}  // namespace Platform
