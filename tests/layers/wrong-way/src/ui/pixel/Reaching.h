// The game-look kit, a sub-folder of the window, reaching up into the
// window's wiring: refused.
#pragma once

#include "ui/GameWindow.h"
