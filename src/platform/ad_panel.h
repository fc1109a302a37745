#pragma once

#include <string>

#include "engine/scene/component.h"
#include "engine/ui/widgets/text.h"

namespace Platform {

class LocalAdService;

/// The local stand-in for a rewarded video: a panel that counts down its
/// seconds and then rewards, or is closed early without a reward.
class AdPanel final : public eng::Component {
public:
    static void Open(LocalAdService& service, const std::string& placement);

    void Close();

    float seconds = 3;

    static void Describe(eng::Schema<AdPanel>& schema);

private:
    void Update() override;
    void Finish(bool toEnd);

    eng::Ref<eng::Text> countdown;
    LocalAdService* service = nullptr;
    std::string placement;
    float left = 0;
    bool finished = false;
};

}  // namespace Platform
