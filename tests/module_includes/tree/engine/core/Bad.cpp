#include "engine/core/Good.h"
// #include "scenes/Commented.h"
#include "generation/Grid.h"
int a; int b[2];
