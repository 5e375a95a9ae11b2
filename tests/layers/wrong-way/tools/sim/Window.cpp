// The simulator reaching into the window: refused.
#include "ui/GameWindow.h"
