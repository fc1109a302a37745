#pragma once

// The run's characters by name only: the survivor and the enemies, what
// drives, animates and moves them, the stats they carry and the areas that
// hurt them. A header that only points at them includes this in place of
// declaring them again.

namespace Drovenix::Gameplay {
class Animator2D;
class Body2D;
class Character;
class CharacterController;
class CharacterFactory;
class CharacterInput;
class DamageArea;
class Enemy;
class Player;
class PlayerController;
class SOAnimator2DData;
class SOCharacterData;
class SOCharacterStats;
class Stat;
class VirtualJoystick;
}  // namespace Drovenix::Gameplay
