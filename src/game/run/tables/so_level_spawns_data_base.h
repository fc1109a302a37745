#pragma once

#include <vector>

#include "game/common/assets_fwd.h"
#include "game/common/engine.h"

namespace Drovenix::Gameplay {
class SOCharacterSpawnData;
}

namespace Drovenix::Data {

/// Every enemy wave schedule of the levels, each once, in the levels' order:
/// the tutorial, the chapters, then the special maps.
class SOLevelSpawnsDataBase final : public DataAsset {
public:
    const std::vector<Gameplay::SOCharacterSpawnData*>& Spawns() const { return spawns; }

    void Gather();
    void OnEnableAsset() override { Gather(); }

    static void Describe(Schema<SOLevelSpawnsDataBase>& schema);

private:
    Gameplay::SOLevelsData* levels = nullptr;
    std::vector<Gameplay::SOCharacterSpawnData*> spawns;
};

}  // namespace Drovenix::Data
