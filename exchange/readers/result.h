// The readers' form of "a value, or the reason there is none" is the one of a run's values.
#pragma once

#include "values/result.h"
