// ASCII character classes live with a run's values, the lowest room that reads text.
#pragma once

#include "values/ascii.h"
