#include "game/run/run_value.h"

#include <algorithm>

namespace Drovenix::Gameplay {

namespace {
// Outlives every run: values register during static initialisation, from
// many files, and the list is made on first use.
std::vector<RunValueBase*>& Registry() {
    static std::vector<RunValueBase*> values;
    return values;
}
}  // namespace

RunValueBase::RunValueBase(RunValueGroup group, std::string_view snapshotName, bool resumesNeutral)
    : group(group), snapshotName(snapshotName), resumesNeutral(resumesNeutral) {
    Registry().push_back(this);
}

void RunValueBase::ResetAll(RunValueGroup group) {
    for (RunValueBase* value : Registry())
        if (value->Group() == group) value->Reset();
}

// By name, so that the snapshot's members come in one order whatever order
// the files were initialised in.
std::vector<RunValueBase*> RunValueBase::Snapshotted() {
    std::vector<RunValueBase*> saved;
    for (RunValueBase* value : Registry())
        if (!value->SnapshotName().empty()) saved.push_back(value);
    std::sort(saved.begin(), saved.end(),
              [](const RunValueBase* a, const RunValueBase* b) { return a->SnapshotName() < b->SnapshotName(); });
    return saved;
}

}  // namespace Drovenix::Gameplay
