/*
 * Both helpers resolve the reference first and do nothing when it is empty, so callers need no
 * check of their own.
 */
#include "game/ui/kit/labels.h"

#include "engine/ui/widgets/image.h"
#include "engine/ui/widgets/text.h"

namespace Drovenix::UI {

void Write(const Ref<eng::Text>& label, const std::string& text) {
    if (eng::Text* target = label.Get()) target->SetText(text);
}

void Picture(const Ref<eng::Image>& image, const std::string& sprite) {
    if (eng::Image* target = image.Get()) target->sprite = sprite;
}

}  // namespace Drovenix::UI
