#pragma once

#include <string>

#include "game/common/engine.h"
#include "game/ui/kit/forward.h"

namespace Drovenix::UI {

/// A label bound to a text asset: while enabled it shows the asset's text
/// and follows it when the text download changes it.
class TextController : public Component {
public:
    static void Describe(Schema<TextController>& schema);

    bool HasText() const { return text != nullptr; }
    /// Shows the asset's current text.
    void SetText();
    virtual void SetText(const std::string& value) = 0;

    Brackenspire::Data::SOText* text = nullptr;

protected:
    void OnEnable() override;
    void OnDisable() override;
    eng::Subscriptions subscriptions;
};

/// The label of its own object, taken the first time it is needed.
class LabelController : public TextController {
public:
    static void Describe(Schema<LabelController>& schema);
    using TextController::SetText;
    void SetText(const std::string& value) override;

protected:
    eng::Text* Target();

    Ref<eng::Text> target;
};

/// The same with the text set into a pattern: every "{text}" is replaced by it.
class LabelControllerPattern final : public LabelController {
public:
    static void Describe(Schema<LabelControllerPattern>& schema);
    using TextController::SetText;
    void SetText(const std::string& value) override;

    std::string pattern = "{text}";
};

}  // namespace Drovenix::UI
