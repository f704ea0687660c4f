#pragma once

#include "game/src/b/B.h"
