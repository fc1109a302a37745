/*
 * Starts a load for each listed table when a source is set, then waits for them in list order and
 * logs the first failure.
 */
#include "game/backend/content/scriptable_loader.h"

namespace Drovenix::Server {

namespace {
const bool registered = RegisterClasses<ScriptableLoader>();
}

void ScriptableLoader::Describe(Schema<ScriptableLoader>& schema) {
    schema.Field("vantorel", &ScriptableLoader::vantorel).Field("objects", &ScriptableLoader::objects);
}

void ScriptableLoader::Start() {
    if (vantorel) LoadAll();
}

eng::Task<void> ScriptableLoader::LoadAll() {
    std::vector<eng::Task<void>> loads;
    for (auto* object : objects)
        if (object) loads.push_back(vantorel->LoadScriptable(*object, {}));
    std::string first;
    for (eng::Task<void>& load : loads) {
        // Catching inside the loop lets the remaining loads still be awaited after one has failed.
        try {
            co_await load;
        } catch (const std::exception& failure) {
            if (first.empty()) first = failure.what();
        }
    }
    if (!first.empty()) LogError("{}", first);
}

}  // namespace Drovenix::Server
