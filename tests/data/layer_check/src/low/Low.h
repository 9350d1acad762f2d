#pragma once
#include "engine/core/Math.h"
#include "high/High.h"
