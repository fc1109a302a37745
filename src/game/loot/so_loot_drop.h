#pragma once

#include <vector>

#include "game/common/engine.h"

namespace Drovenix::Loot {

/// A drop table. Each unit rolls its own copy when it dies and places the
/// pickup templates it gets.
class SOLootDrop : public DataAsset {
public:
    static void Describe(Schema<SOLootDrop>& schema);

    /// One roll of the table: pickup templates to place, possibly none.
    virtual std::vector<Ref<SceneObject>> GetLoot();
};

}  // namespace Drovenix::Loot
