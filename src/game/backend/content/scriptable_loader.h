#pragma once

#include <vector>

#include "game/backend/content/so_vantorel_scriptables.h"

namespace Drovenix::Server {

/// Overrides its own list of tables when it starts, all requests at once.
/// A table whose request failed keeps its values; the first failure in
/// list order is logged.
class ScriptableLoader final : public Component {
public:
    static void Describe(Schema<ScriptableLoader>& schema);

private:
    void Start() override;
    eng::Task<void> LoadAll();

    Brackenspire::Vantorel::SOVantorelScriptables* vantorel = nullptr;
    std::vector<Brackenspire::Vantorel::VantorelScriptableObject*> objects;
};

}  // namespace Drovenix::Server
