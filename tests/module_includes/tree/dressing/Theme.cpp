#include "dressing/Theme.h"
#include "generation/Level.h"
