#include "game/backend/data_manager.h"

#include "engine/storage/device_store.h"
#include "game/data/local_saves.h"
#include "game/ui/menu/generic_popup.h"
#include "game/ui/menu/popup_manager.h"

namespace Brackenspire::Vantorel {

namespace {
const auto registered = RegisterClass<DataManager>("DataManager");
}

using Data::SOText;
using Drovenix::UI::GenericButtonColor;
using Drovenix::UI::GenericPopup;

void DataManager::Describe(Schema<DataManager>& schema) {
    schema.Field("player", &DataManager::player)
        .Field("storageFullTitle", &DataManager::storageFullTitle)
        .Field("storageFull", &DataManager::storageFull)
        .Field("tryAgain", &DataManager::tryAgain)
        .Field("storageBackTitle", &DataManager::storageBackTitle)
        .Field("storageBack", &DataManager::storageBack)
        .Field("storageBackAction", &DataManager::storageBackAction);
}

void DataManager::Awake() {
    Runtime::MarkPersistent(Object());
    if (player) player->Reset();
    if (!eng::DeviceStore::Installed()) return;
    eng::KeyValueStore& store = eng::DeviceStore::Get();
    store.OnWriteFailed.Add(this, &DataManager::HandleWriteFailed);
    store.OnWriteRecovered.Add(this, &DataManager::HandleWriteRecovered);
}

void DataManager::OnDestroy() {
    if (!eng::DeviceStore::Installed()) return;
    eng::DeviceStore::Get().OnWriteFailed.RemoveAll(this);
    eng::DeviceStore::Get().OnWriteRecovered.RemoveAll(this);
}

void DataManager::OnApplicationPause(bool paused) {
    if (paused && player) player->SaveAsync();
}

void DataManager::OnApplicationQuit() {
    if (player) player->SaveAsync();
}

void DataManager::HandleWriteFailed(const std::string&) { TellStorageFull(); }

// Popups opened later, or raised by their queue, stay under the warning until it is answered.
void DataManager::LateUpdate() {
    if (Popup* open = told.Get()) open->Object().SetSiblingIndex(-1);
}

void DataManager::TellStorageFull() {
    if (told) return;
    try {
        Popup& popup = Popups::Get("GenericPopup");
        popup.Get<GenericPopup>()->Setup(SOText::Of(storageFullTitle), SOText::Of(storageFull),
                                         {{[self = Ref<DataManager>(this)] {
                                               if (self) self->TryAgain();
                                           },
                                           GenericButtonColor::green, SOText::Of(tryAgain)}});
        // Above any queue: a save that fails matters more than what waits.
        popup.Show();
        told = Ref<Popup>(&popup);
    } catch (const std::exception& failure) {
        LogError("The storage warning cannot be shown: {}", failure.what());
    }
}

// The button's press hides its popup first; a refused try tells again.
void DataManager::TryAgain() {
    told = {};
    if (!Data::LocalSaves::Flush()) TellStorageFull();
}

void DataManager::HandleWriteRecovered() {
    if (Popup* open = told.Get()) open->Hide();
    told = {};
    try {
        GenericPopup::ShowMessage(SOText::Of(storageBackTitle), SOText::Of(storageBack), SOText::Of(storageBackAction));
    } catch (const std::exception& failure) {
        LogWarning("The storage notice cannot be shown: {}", failure.what());
    }
}

}  // namespace Brackenspire::Vantorel
