#include "platform/store_sheet.h"

#include "engine/core/class_info.h"
#include "engine/ui/popup.h"
#include "platform/store_service.h"

namespace Platform {

namespace {
const bool registered = eng::RegisterClasses<StoreSheet>();
}

void StoreSheet::Open(LocalStoreService& store, const StoreProduct& item) {
    eng::Popup& popup = eng::Popups::Get("StoreSheet");
    StoreSheet* sheet = popup.Object().Get<StoreSheet>();
    if (!sheet) {
        store.Answer(item.id, false);
        return;
    }
    sheet->store = &store;
    sheet->productId = item.id;
    if (eng::Text* label = sheet->product.Get()) label->SetText("Product: " + item.id);
    // The test store knows a price only when one was set for it.
    if (eng::Text* label = sheet->price.Get()) {
        label->SetText(item.localizedPrice);
        label->Object().SetActive(!item.localizedPrice.empty());
    }
    popup.OnHide.Add(sheet, [sheet] { sheet->Answer(false); });
    popup.Show();
}

void StoreSheet::LateUpdate() {
    // Once it is going, what opens next (the purchase's rewards, a message) stays on top of it.
    auto* own = Object().Get<eng::Popup>();
    if (own && !own->IsShown()) return;
    const eng::SceneObject* layer = Object().Parent();
    if (!layer || Object().SiblingIndex() == static_cast<int>(layer->ChildCount()) - 1) return;
    // What opened meanwhile goes under the sheet, as it would under the system's, and the
    // back key answers the sheet first, as the system's takes it.
    if (!own) {
        Object().SetAsLastSibling();
        return;
    }
    eng::Popups::Raise(*own);
    for (eng::Popup* other : eng::Popups::Open())
        if (other != own) other->SetCovered(true);
    own->SetCovered(false);
}

void StoreSheet::Buy() { Answer(true); }
void StoreSheet::Cancel() { Answer(false); }

void StoreSheet::Answer(bool buy) {
    if (answered) return;
    answered = true;
    if (store) store->Answer(productId, buy);
    if (eng::Popup* popup = Object().Get<eng::Popup>()) popup->Hide();
}

void StoreSheet::Describe(eng::Schema<StoreSheet>& schema) {
    schema.Field("product", &StoreSheet::product)
        .Field("price", &StoreSheet::price)
        .Method("Buy", &StoreSheet::Buy)
        .Method("Cancel", &StoreSheet::Cancel);
}

}  // namespace Platform
