#include "game/ui/kit/labels.h"

#include "engine/ui/widgets/text.h"

namespace Drovenix::UI {

void Write(const Ref<eng::Text>& label, const std::string& text) {
    if (eng::Text* target = label.Get()) target->SetText(text);
}

}  // namespace Drovenix::UI
