#pragma once

#include "engine/ui/widgets/text.h"
#include "game/common/engine.h"
#include "game/data/so_text.h"

namespace Drovenix::UI {

/// Shows a text asset in the label on the same object and follows it when
/// the text download changes it.
class LocalizedText final : public Component {
public:
    static void Describe(Schema<LocalizedText>& schema);

private:
    void Awake() override;
    void Apply(const std::string& value);

    Brackenspire::Data::SOText* text = nullptr;
    Subscriptions listening;
};

}  // namespace Drovenix::UI
