#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "server/reply.h"

namespace vantorel {

// Reads a JSON file with comments; throws std::runtime_error naming the file when it cannot.
std::string ReadContentFile(const std::filesystem::path& file);

// What the server hands out unchanged from its content folder: the entities with their responses (the
// text table and the minimum versions), the data-asset overrides and the daily challenge modifiers.
class ContentService final {
public:
    explicit ContentService(const std::filesystem::path& contentDir);
    ~ContentService();

    Reply Entities() const;
    Reply Responses(int64_t entityId) const;
    Reply ScriptablesNamed(const std::string& name) const;
    Reply Scriptable(int64_t id) const;
    Reply DailyModifiers(int64_t now) const;

private:
    struct Data;
    std::unique_ptr<Data> data_;
};

}  // namespace vantorel
