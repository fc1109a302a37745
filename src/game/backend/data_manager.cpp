#include "game/backend/data_manager.h"

#include "engine/storage/device_store.h"
#include "game/backend/names.h"
#include "game/common/notices.h"
#include "game/data/local_saves.h"

namespace Brackenspire::Vantorel {

namespace {
const bool registered = RegisterClasses<DataManager>();
}

void DataManager::Describe(Schema<DataManager>& schema) {
    schema.Field("player", &DataManager::player)
        .Field("storageFull", &DataManager::storageFull)
        .Field("storageBack", &DataManager::storageBack);
}

void DataManager::Awake() {
    Runtime::MarkPersistent(Object());
    if (player) player->Reset();
    if (!eng::DeviceStore::Installed()) return;
    eng::KeyValueStore& store = eng::DeviceStore::Get();
    storeNotices += store.OnWriteFailed.Subscribe(this, &DataManager::HandleWriteFailed);
    storeNotices += store.OnWriteRecovered.Subscribe(this, &DataManager::HandleWriteRecovered);
}

void DataManager::OnApplicationPause(bool paused) {
    if (paused && player) player->SaveAsync();
}

void DataManager::OnApplicationQuit() {
    if (player) player->SaveAsync();
}

void DataManager::HandleWriteFailed(const std::string&) { TellStorageFull(); }

// Popups opened later, or raised by their queue, stay under the storage
// notice until it is answered.
// A dimming popup that opened over it faded its words out: they come back,
// and that popup is the one under the dimming now, so that what is on top
// is always what the player reads and presses.
void DataManager::LateUpdate() {
    Popup* open = told.Get();
    if (!open) return;
    if (!open->IsShown()) {
        told = {};
        return;
    }
    open->Object().SetSiblingIndex(-1);
    open->SetCovered(false);
    for (Popup* other : Popups::Open())
        if (other != open && other->IsShown()) other->SetCovered(true);
}

void DataManager::TellStorageFull() {
    if (Popup* open = told.Get(); open && open->IsShown()) {
        if (toldFailure) return;
        open->Hide();
    }
    try {
        // Above any queue: a save that fails matters more than what waits.
        Popup& popup = Drovenix::Notices::Show(
            {.title = SOText::Of(storageFull.title),
             .content = SOText::Of(storageFull.body),
             .buttons = {{[self = Ref<DataManager>(this)] {
                              if (self) self->TryAgain();
                          },
                          Drovenix::UI::GenericButtonColor::green, SOText::Of(storageFull.action)}},
             .holdsTheRun = true},
            Drovenix::NoticeWay::Now);
        told = Ref<Popup>(&popup);
        toldFailure = true;
    } catch (const std::exception& failure) {
        LogError("The storage warning cannot be shown: {}", failure.what());
    }
}

// The button's press hides its popup first; a refused try tells again.
void DataManager::TryAgain() {
    told = {};
    if (!Data::LocalSaves::Flush()) TellStorageFull();
}

// The back-end may have refused the same saves (its disk is the device's):
// the whole profile goes up again with this one.
void DataManager::HandleWriteRecovered() {
    if (Popup* open = told.Get()) open->Hide();
    told = {};
    if (player) player->Save();
    try {
        Popup& popup = Drovenix::Notices::Show(
            {.title = SOText::Of(storageBack.title),
             .content = SOText::Of(storageBack.body),
             .buttons = {{nullptr, Drovenix::UI::GenericButtonColor::blue, SOText::Of(storageBack.action)}}},
            Drovenix::NoticeWay::Now);
        told = Ref<Popup>(&popup);
        toldFailure = false;
    } catch (const std::exception& failure) {
        LogWarning("The storage notice cannot be shown: {}", failure.what());
    }
}

}  // namespace Brackenspire::Vantorel
