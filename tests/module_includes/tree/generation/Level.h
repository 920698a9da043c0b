#pragma once
#include "engine/core/Good.h"

  #  include "dressing/Theme.h"
