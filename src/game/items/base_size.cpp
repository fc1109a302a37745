/*
 * Take records a base scale and radius and Give writes them back times a factor, so a base radius
 * of 2 given 1.5 twice is 3 both times, not 4.5.
 */
#include "game/items/base_size.h"

#include "game/characters/animator_2d.h"
#include "game/characters/movement/body2d.h"

namespace Drovenix::Items {

void BaseSize::Take(const Gameplay::Animator2D* animator, const Gameplay::Body2D* trigger) {
    if (animator) scaleFactor = animator->ScaleFactor();
    if (trigger) radius = trigger->Radius;
}

void BaseSize::Give(Gameplay::Animator2D* animator, Gameplay::Body2D* trigger, float factor) const {
    if (animator) animator->SetScaleFactor(scaleFactor * factor);
    if (trigger) trigger->Radius = radius * factor;
}

}  // namespace Drovenix::Items
