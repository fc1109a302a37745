/*
 * Registers two layout components and binds their public fields to schema names; the classes carry
 * settings only, which the layout pass reads while it sizes and places elements.
 */
#include "engine/ui/layout_element.h"

namespace eng {

// Registration is a side effect of initialising this constant during static initialisation.
static const bool registered = RegisterClasses<LayoutElement, ContentSizeFitter>();

void LayoutElement::Describe(Schema<LayoutElement>& schema) {
    schema.Field("ignoreLayout", &LayoutElement::ignoreLayout)
        .Field("minWidth", &LayoutElement::minWidth)
        .Field("minHeight", &LayoutElement::minHeight)
        .Field("preferredWidth", &LayoutElement::preferredWidth)
        .Field("preferredHeight", &LayoutElement::preferredHeight)
        .Field("flexibleWidth", &LayoutElement::flexibleWidth)
        .Field("flexibleHeight", &LayoutElement::flexibleHeight);
}

void ContentSizeFitter::Describe(Schema<ContentSizeFitter>& schema) {
    schema.Field("horizontalFit", &ContentSizeFitter::horizontalFit)
        .Field("verticalFit", &ContentSizeFitter::verticalFit);
}

}  // namespace eng
