#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/backend/json_environment.h"
#include "game/data/vantorel_scriptable_object.h"

namespace Brackenspire::Vantorel {

/// One override document of the back-end: the asset it is named after and
/// that asset's contents.
struct ScriptableDocument {
    int id = 0;
    std::string name;
    std::shared_ptr<const eng::JsonDocument> data;  ///< the "data" object
};

/// Overrides the listed tables from the back-end's documents, one request
/// at a time: each table present in a document replaces the configured one
/// whole, tables the document lacks stay as configured, and a name without
/// a document leaves the asset alone. Nothing is kept on the device; the
/// next start downloads again.
class SOVantorelScriptables final : public DataAsset {
public:
    /// Stops at the first failure: earlier assets stay overridden, later ones as configured.
    eng::Task<void> DownloadAll(std::function<void(const std::string&)> showLoading,
                                std::function<void(float)> onProgress);
    eng::Task<void> LoadScriptable(VantorelScriptableObject& object, std::function<void(float)> onProgress);

    eng::Task<ScriptableDocument> Download(int id);
    /// The first document of that name, or none.
    eng::Task<std::optional<ScriptableDocument>> Download(std::string name, std::function<void(float)> onProgress = {});

    static void Describe(Schema<SOVantorelScriptables>& schema);

private:
    SOVantorelConnector* connector = nullptr;
    std::vector<VantorelScriptableObject*> loadedObjects;
};

}  // namespace Brackenspire::Vantorel
