/*
 * Keeps one chosen index each for chassis, legs and weapon, and applies a change as soon as it is
 * made. Turning a chassis or legs rebuilds the list of skin parts and hands it to the rig as one
 * combined skin; turning the weapon puts a new sprite on the front and back renderers. The lists
 * may be empty and the renderers unset, in which case that part is left out.
 */
#include "game/characters/mech_skin_mixer.h"

#include "engine/animation/rig_renderer.h"
#include "engine/render/sprite_renderer.h"

namespace Drovenix::Gameplay {

namespace {
const bool registered = RegisterClasses<MechSkinMixer>();

/// One step forward or back through a list of `count`, wrapping round.
int Step(int index, int count, int by) { return count > 0 ? ((index + by) % count + count) % count : 0; }

/// The entry of a list at an index, or nothing past its end.
template <class T>
const T* At(const std::vector<T>& list, int index) {
    // The size is cast to int so that the comparison stays signed, and an empty list gives nullptr
    // for every index.
    return index >= 0 && index < static_cast<int>(list.size()) ? &list[static_cast<std::size_t>(index)] : nullptr;
}
}  // namespace

void MechSkinMixer::Describe(Schema<MechSkinMixer>& schema) {
    schema.Field("Legs", &MechSkinMixer::Legs)
        .Field("Body", &MechSkinMixer::Body)
        .Field("skeleton", &MechSkinMixer::skeleton)
        .Field("weapons", &MechSkinMixer::weapons)
        .Field("weaponFront", &MechSkinMixer::weaponFront)
        .Field("weaponBack", &MechSkinMixer::weaponBack)
        .Method("NextBodySkin", &MechSkinMixer::NextBodySkin)
        .Method("PrevBodySkin", &MechSkinMixer::PrevBodySkin)
        .Method("NextLegsSkin", &MechSkinMixer::NextLegsSkin)
        .Method("PrevLegsSkin", &MechSkinMixer::PrevLegsSkin)
        .Method("NextWeapon", &MechSkinMixer::NextWeapon)
        .Method("PrevWeapon", &MechSkinMixer::PrevWeapon);
}

void MechSkinMixer::Start() { Redress(); }

// The chassis first, then the legs, which win where both dress a bone.
void MechSkinMixer::UpdateCharacterSkin() {
    characterSkin.clear();
    // Order matters here, since the rig gets the parts in the order of this list; an empty Body
    // list leaves the legs alone in it.
    if (const std::string* body = At(Body, activeBodyIndex)) characterSkin.push_back(*body);
    if (const std::string* legs = At(Legs, activeLegsIndex)) characterSkin.push_back(*legs);
}

void MechSkinMixer::UpdateCombinedSkin() {
    // Passes on characterSkin as it stands, so UpdateCharacterSkin has to run first for a new
    // choice to show, as Redress does.
    if (skeleton) skeleton->SetCombinedSkin(CombinedSkin, characterSkin);
}

void MechSkinMixer::Redress() {
    UpdateCharacterSkin();
    UpdateCombinedSkin();
}

void MechSkinMixer::TurnSkin(int& index, const std::vector<std::string>& skins, int by) {
    // The index is one of the active indices, changed in place. With four skins, stepping back
    // from 0 gives -1, whose remainder is -1 in C++; adding 4 and taking the remainder again
    // yields 3, the last skin.
    index = Step(index, static_cast<int>(skins.size()), by);
    Redress();
}

void MechSkinMixer::NextBodySkin() { TurnSkin(activeBodyIndex, Body, 1); }
void MechSkinMixer::PrevBodySkin() { TurnSkin(activeBodyIndex, Body, -1); }
void MechSkinMixer::NextLegsSkin() { TurnSkin(activeLegsIndex, Legs, 1); }
void MechSkinMixer::PrevLegsSkin() { TurnSkin(activeLegsIndex, Legs, -1); }

void MechSkinMixer::TurnWeapon(int by) {
    // ActiveWeapon casts this index straight to MechWeapon, so the sprites must be listed in that
    // enum's order, RocketLauncher first.
    activeWeaponIndex = Step(activeWeaponIndex, static_cast<int>(weapons.size()), by);
    ShowWeapon();
}

void MechSkinMixer::NextWeapon() { TurnWeapon(1); }
void MechSkinMixer::PrevWeapon() { TurnWeapon(-1); }

void MechSkinMixer::ShowWeapon() {
    const Sprite* weapon = At(weapons, activeWeaponIndex);
    // With no sprite at the index both renderers keep what they show. Start does not come through
    // here either, so they keep their own sprites until the first turn.
    if (!weapon) return;
    if (weaponFront) weaponFront->SetSprite(*weapon);
    if (weaponBack) weaponBack->SetSprite(*weapon);
}

}  // namespace Drovenix::Gameplay
