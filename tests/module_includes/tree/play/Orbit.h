#include "engine/core/Good.h"
