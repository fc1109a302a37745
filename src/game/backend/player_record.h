#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/date_time.h"
#include "engine/core/json_io.h"

namespace Brackenspire::Vantorel {

/// The back-end's account of a player. `data` is the cloud save, the profile
/// document as JSON text, absent until the first save.
struct Player {
    int id = 0;
    std::string publicId;
    std::string alias;
    std::string email;
    eng::DateTime createdAt;
    std::optional<bool> isQa;
    std::optional<std::string> data;

    /// Reads a reply object; throws `ContentError` when a member has the wrong type.
    static Player Read(const eng::JsonIn& in);
    bool operator==(const Player&) const = default;
};

/// The reply to a search: {"data": [Player]}.
struct Players {
    std::vector<Player> data;
    static Players Read(const eng::JsonIn& in);
};

}  // namespace Brackenspire::Vantorel
