#include "game/enemies/bosses/pool_boss.h"

namespace Drovenix::Gameplay {

void PoolStateData::Describe(Schema<PoolStateData>& schema) {
    schema.Field("ExecutionCount", &PoolStateData::ExecutionCount)
        .Field("PreStateTime", &PoolStateData::PreStateTime)
        .Field("StateTime", &PoolStateData::StateTime)
        .Field("PostStateTime", &PoolStateData::PostStateTime);
}

}  // namespace Drovenix::Gameplay
