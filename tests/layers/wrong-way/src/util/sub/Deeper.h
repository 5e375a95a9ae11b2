// A folder that nobody gave a row: refused until it has one.
#pragma once

#include "util/Random.h"
