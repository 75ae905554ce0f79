#pragma once
// Utils: the shared helpers of the game's combat and screens in one include: critical hits,
// area queries, the number formatter and the reward box's place.
#include "game/Utils/AreaQueries.h"
#include "game/Utils/BoxPosition.h"
#include "game/Utils/Critical.h"
#include "game/Utils/NumberFormat.h"
