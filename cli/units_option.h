// The --units option of the verbs that show distances: the display unit of the views they
// print or draw. Miles unless the option says otherwise, so scripts keep their output.
#pragma once

namespace CLI {
class App;
}

void AddUnitsOption(CLI::App& verb);
