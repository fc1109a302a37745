/*
 * Defines Low() as zero and includes game/high, which includes game/low.
 */
#include "game/low/low.h"

#include "game/high/high.h"

int Low() { return 0; }
