#pragma once

#include <functional>
#include <string>

#include "engine/core/event.h"

namespace Drovenix::Items {

/// The class-wide sound events of items, each with the effect it plays, so
/// that an item brings its sounds in its own source file and the run's
/// effects player needs no line for it:
///   const bool sounds = ItemSounds::Add(FallingFist::OnFistFall, "Fist");
/// An event that carries the effect's name is added without one.
class ItemSounds final {
public:
    using Play = std::function<void(const std::string& effect)>;

    static bool Add(eng::Event<>& event, std::string effect);
    static bool Add(eng::Event<const std::string&>& event);

    /// Hears every listed event for `owner` until `Stop(owner)`.
    static void Listen(const void* owner, const Play& play);
    static void Stop(const void* owner);
};

}  // namespace Drovenix::Items
