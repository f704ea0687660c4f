#pragma once

#include "game/src/f/F.h"
