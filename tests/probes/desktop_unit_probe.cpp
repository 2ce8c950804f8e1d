// Prints the display unit a session of Footlog starts with in this process's environment:
// "km" or "mi". The tests run it with LC_ALL, LC_MEASUREMENT and LANG of their choosing,
// since the desktop's locale is read once in a process.
#include <cstdio>

#include "state/display_unit.h"

int main() {
    TakeDesktopUnit();
    std::puts(displayUnit == DISPLAY_KILOMETRES ? "km" : "mi");
    return 0;
}
