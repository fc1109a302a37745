#pragma once

#include <memory>

#include "engine/storage/key_value_store.h"

namespace eng {

/// The one key-value store of the device, installed by the program at start.
/// Installing hooks it to the end of each frame, so that a frame's writes
/// become durable together.
class DeviceStore final {
public:
    static void Install(std::unique_ptr<KeyValueStore> store);
    static bool Installed();
    /// Throws when none is installed.
    static KeyValueStore& Get();
    static void Uninstall();
};

}  // namespace eng
