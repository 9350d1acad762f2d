#include <vector>
#include "low/Low.h"
