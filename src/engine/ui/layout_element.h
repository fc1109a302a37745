#pragma once

#include "engine/scene/component.h"

namespace eng {

/// Overrides what an element asks of the layout group above it. A negative
/// value leaves that size to the element's own content. Flexible sizes share
/// out the room beyond the preferred sizes in proportion.
class LayoutElement final : public Component {
public:
    static void Describe(Schema<LayoutElement>& schema);

    bool ignoreLayout = false;
    float minWidth = -1;
    float minHeight = -1;
    float preferredWidth = -1;
    float preferredHeight = -1;
    float flexibleWidth = -1;
    float flexibleHeight = -1;
};

BRACKEN_ENUM(FitMode, int, Unconstrained, MinSize, PreferredSize)

/// Sizes its own element to its content: the layout group on it, or its text or image.
class ContentSizeFitter final : public Component {
public:
    static void Describe(Schema<ContentSizeFitter>& schema);

    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;
};

}  // namespace eng
