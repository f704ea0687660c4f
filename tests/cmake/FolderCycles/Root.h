#pragma once

#include "game/src/d/D.h"
