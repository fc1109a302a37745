/*
 * Holds the process's one key-value store in a function-local slot and flushes it in the runtime's
 * after-destroy phase. The hook is registered on the first install only and looks the slot up each
 * frame, so swapping or removing the store needs no new hook.
 */
#include "engine/storage/device_store.h"

#include <stdexcept>

#include "engine/scene/runtime.h"

namespace eng {

namespace {

std::unique_ptr<KeyValueStore>& Slot() {
    static std::unique_ptr<KeyValueStore> store;
    return store;
}

}  // namespace

void DeviceStore::Install(std::unique_ptr<KeyValueStore> store) {
    static const bool hooked = [] {
        Runtime::Hook(Phase::AfterDestroy, [] {
            if (Slot()) Slot()->EndOfFrame(Runtime::Now());
        });
        return true;
    }();
    (void)hooked;
    Slot() = std::move(store);
}

bool DeviceStore::Installed() { return Slot() != nullptr; }

KeyValueStore& DeviceStore::Get() {
    if (!Slot()) throw std::logic_error("no key-value store is installed");
    return *Slot();
}

void DeviceStore::Uninstall() {
    if (Slot()) Slot()->Flush();
    Slot().reset();
}

}  // namespace eng
