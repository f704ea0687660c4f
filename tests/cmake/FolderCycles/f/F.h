#pragma once

#include "game/src/e/E.h"
