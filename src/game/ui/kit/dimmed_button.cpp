/*
 * Switches touch and alpha together, skipping whichever reference is empty, so a button without a
 * canvas group still works.
 */
#include "game/ui/kit/dimmed_button.h"

#include "engine/ui/canvas.h"
#include "engine/ui/widgets/button.h"

namespace Drovenix::UI {

void DimmedButton::SetUsable(bool usable) const {
    if (eng::Button* press = button.Get()) press->SetInteractable(usable);
    if (eng::CanvasGroup* group = canvas.Get()) group->alpha = usable ? 1.f : 0.5f;
}

}  // namespace Drovenix::UI
