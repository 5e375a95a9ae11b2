// The score store reaching into the window: refused.
#pragma once

#include "ui/screen/MainForm.h"
