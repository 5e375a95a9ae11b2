// What the order allows passes: a rule and a file beside it.
#pragma once

#include "Beside.h"
#include "dungeon/Movement.h"
