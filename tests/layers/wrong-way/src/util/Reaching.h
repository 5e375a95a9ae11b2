// A helper that reaches up into the game: the layer check must refuse it.
#pragma once

#include "core/Game.h"
