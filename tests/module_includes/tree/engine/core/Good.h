#pragma once
#include <vector>
#include "engine/math/Vec.h"
#include "Local.h"
