#include "generation/Level.h"
#include "play/Orbit.h"
