/*
 * Both settings start at 0, matching kDefaultLevel and kDefaultRules.
 */
#include "game/engine/options.h"

std::int16_t levelIndex = 0;
std::int16_t rules = 0;
