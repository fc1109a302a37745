/*
 * Binds the video price's fields to the schema and resolves its texts: the free text, which a card
 * writes on its price, and the reason it hands to the rewarded ad.
 */
#include "game/ui/shop/offer_card.h"

#include "game/data/so_text.h"

namespace Drovenix::UI::Purchases {

void VideoPrice::Describe(Schema<VideoPrice>& schema) {
    schema.Field("adIcon", &VideoPrice::adIcon)
        .Field("noAdIcon", &VideoPrice::noAdIcon)
        .Field("adSizeMultiplier", &VideoPrice::adSizeMultiplier)
        .Field("freeText", &VideoPrice::freeText)
        .Field("adReason", &VideoPrice::adReason);
}

std::string VideoPrice::FreeText() const { return Brackenspire::Data::SOText::Of(freeText); }
std::string VideoPrice::AdReason() const { return Brackenspire::Data::SOText::Of(adReason); }

}  // namespace Drovenix::UI::Purchases
