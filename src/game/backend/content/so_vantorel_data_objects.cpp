/*
 * Walks the login's data objects in order, setting each up before its download starts. Required
 * ones hold the walk until they arrive, while optional ones are handed to Unobserved and the walk
 * goes on.
 */
#include "game/backend/content/so_vantorel_data_objects.h"

namespace Brackenspire::Vantorel {

namespace {
const bool registered = RegisterClasses<SOVantorelDataObjects>();

/// Nobody waits for an optional object: a failure keeps its data and is a
/// note in the log, not an error.
eng::Task<void> Unobserved(eng::Task<void> download, std::string name) {
    try {
        co_await download;
    } catch (const std::exception& failure) {
        LogInfo("{} stays as it was: {}", name, failure.what());
    }
}
}  // namespace

void SOVantorelDataObjects::Describe(Schema<SOVantorelDataObjects>& schema) {
    schema.Field("connector", &SOVantorelDataObjects::connector)
        .Field("dataObjects", &SOVantorelDataObjects::dataObjects);
}

eng::Task<void> SOVantorelDataObjects::DownloadAll(std::function<void(const std::string&)> showLoading,
                                                   std::function<void(float)> onProgress) {
    // A copy, because the loop is suspended at co_await and a change to dataObjects meanwhile
    // could invalidate its iterators.
    const std::vector<SOVantorelData*> list = dataObjects;
    for (SOVantorelData* object : list) {
        if (!object) continue;
        object->Setup(connector->Env());
        if (object->Required()) {
            if (showLoading) showLoading("Loading " + std::string(object->AssetName()) + "...");
            // An exception here leaves the loop, so later objects are neither set up nor started.
            co_await object->Download(onProgress);
        } else {
            Unobserved(object->Download({}), std::string(object->AssetName()));
        }
    }
}

}  // namespace Brackenspire::Vantorel
