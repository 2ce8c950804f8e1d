// --units mi|km, setting the display unit before the verb runs.
#include "cli/units_option.h"

#include <CLI/CLI.hpp>

#include "state/display_unit.h"

void AddUnitsOption(CLI::App& verb) {
    verb.add_option("--units", "Distances in mi (miles, the default) or km (kilometres)")
        ->type_name("UNITS")
        ->check(CLI::IsMember({"mi", "km"}).description(""))
        ->each(
            [](const std::string& unit) { displayUnit = unit == "km" ? DISPLAY_KILOMETRES : DISPLAY_MILES; });
}
