/*
 * High() adds one to Low(), so game/high depends on game/low.
 */
#pragma once

#include "game/low/low.h"

inline int High() { return Low() + 1; }
