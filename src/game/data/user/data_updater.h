#pragma once

#include <string_view>

namespace eng {
class JsonDocument;
}

namespace Brackenspire::Data::User {

/// Brings a saved profile document up to the current format, one version
/// step at a time, before it is loaded.
class DataUpdater final {
public:
    static constexpr std::string_view VersionToken = "Version";

    /// Throws `ContentError` when the document has no numeric version.
    static void Update(eng::JsonDocument& document);
    static void ZeroToOne(eng::JsonDocument&) {}
    static void OneToTwo(eng::JsonDocument&) {}
};

}  // namespace Brackenspire::Data::User
