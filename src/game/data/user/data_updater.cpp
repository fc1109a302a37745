/*
 * Raises a saved profile's version number to the current one, running the step that belongs to
 * each version passed.
 */
#include "game/data/user/data_updater.h"

#include "engine/core/json_io.h"
#include "game/data/user/so_user_data.h"

namespace Brackenspire::Data::User {

void DataUpdater::Update(eng::JsonDocument& document) {
    eng::JsonIn root = document.Root();
    auto version = root.IsObject() ? root.Find(VersionToken) : std::nullopt;
    if (!version || !version->IsNumber()) root.Fail("the profile has no version to update from");
    using Step = void (*)(eng::JsonDocument&);
    static constexpr Step steps[] = {&DataUpdater::ZeroToOne, &DataUpdater::OneToTwo};
    for (std::int64_t at = version->Integer(); at < SOUserData::VERSION; ++at) {
        // The version being left selects the step, so steps[0] leads from 0 to 1. A version
        // without an entry is only renumbered.
        if (at >= 0 && at < static_cast<std::int64_t>(std::size(steps))) steps[at](document);
        document.Writer().Member(VersionToken).Integer(at + 1);
    }
}

}  // namespace Brackenspire::Data::User
