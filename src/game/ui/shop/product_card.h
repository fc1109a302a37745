#pragma once

#include "game/common/engine.h"

namespace Drovenix::UI::Purchases {

/// The view of one shop offer: it only shows what its controller writes and
/// tells who listens that it was touched.
class ProductCard : public Component {
public:
    Event<ProductCard&> OnTouch;
    void Touch() {
        if (OnTouch.HasSubscribers()) OnTouch(*this);
    }

    static void Describe(Schema<ProductCard>& schema) { schema.Method("Touch", &ProductCard::Touch); }
};

}  // namespace Drovenix::UI::Purchases
