#include "units/floats.h"
