#pragma once

#include "game/src/a/A.h"
