#include "game/src/b/B.h"

// #include "game/src/d/D.h" is not an include
#include "game/src/c/C.h"
