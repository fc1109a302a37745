#pragma once

#include <map>
#include <optional>
#include <string>

#include "game/backend/json_environment.h"

namespace Brackenspire::Vantorel {

/// The back-end's directory of named entities ("localization", "Versions")
/// and the rows stored under each. The directory is read once, on the first
/// look-up by name, and kept for the rest of the program; a failed read
/// leaves it unread, so the next look-up tries again.
class SOVantorelEntities final : public DataAsset {
public:
    /// Every entity's name and id, read afresh.
    eng::Task<std::map<std::string, int>> GetAll();
    /// The rows of an entity as they came: a JSON array.
    eng::Task<Drovenix::Server::JsonReply> Get(int id);
    /// By name (exact, case-sensitive); fails with "Entity NAME not found."
    eng::Task<Drovenix::Server::JsonReply> GetFirstAsArray(std::string name);
    /// The first row of an entity, or null when it has no rows.
    eng::Task<Drovenix::Server::JsonReply> GetFirst(std::string name);

    bool DirectoryLoaded() const { return entities.has_value(); }

    static void Describe(Schema<SOVantorelEntities>& schema);

private:
    SOVantorelConnector* connector = nullptr;
    std::optional<std::map<std::string, int>> entities;
};

}  // namespace Brackenspire::Vantorel
