// The unit in which the views show distances and paces, for the session: miles or
// kilometres. The database holds miles whichever is chosen, and the choice is kept nowhere:
// each session starts with the desktop's own measurement setting.
#pragma once

#include <cstdint>

constexpr std::int16_t DISPLAY_MILES = 0;
constexpr std::int16_t DISPLAY_KILOMETRES = 1;

// Miles until the program takes the desktop's unit, so flgtool and the tests start in miles.
extern std::int16_t displayUnit;

// The first unit of a session: kilometres where the desktop measures in the metric system,
// miles where it uses the US or the UK system.
void TakeDesktopUnit();
