// Finding the zone of a position in the generated boundary table. The table's cells are
// trusted no further than the bounds of the table: a cell that points past it ends the
// walk with no zone.
#include <cmath>
#include <optional>

#include "exchange/zones/zone_table.h"
#include "exchange/zones/zones.h"

namespace {

// The root's cells, 48 across and 24 down, come first; the nodes below follow, four cells
// each.
constexpr int ROOT_COLUMNS = 48, ROOT_ROWS = 24;
constexpr std::size_t ROOT_CELLS = ROOT_COLUMNS * ROOT_ROWS;
// A cell's two characters make a number from 0 to 56 * 56 - 1; the highest values name
// zones, the others point down the tree.
constexpr long CELL_VALUES = 56 * 56;

// A cell's value; none for a cell past the table.
std::optional<long> Cell(std::size_t cell) {
    const std::size_t at = 2 * cell;
    if (at + 1 >= ZONE_TREE_SIZE) return std::nullopt;
    return (ZONE_TREE[at] - '#') * 56L + (ZONE_TREE[at + 1] - '#');
}

}  // namespace

Result<std::string_view> ZoneAt(double latitude, double longitude) {
    if (!(latitude >= -90 && latitude <= 90 && longitude >= -180 && longitude <= 180))
        return Failure{FailureKind::Refused, "not a place on Earth"};
    if (latitude >= 90) return std::string_view("Etc/GMT");
    // The constants are the smallest doubles above 360 and 180, so that the cell of the
    // root is always within it.
    double x = (180 + longitude) * ROOT_COLUMNS / 360.00000000000006;
    double y = (90 - latitude) * ROOT_ROWS / 180.00000000000003;
    int u = static_cast<int>(x), v = static_cast<int>(y);
    std::optional<long> value = Cell(static_cast<std::size_t>(v * ROOT_COLUMNS + u));
    const long zones = static_cast<long>(ZONE_NAME_COUNT);
    long node = -1;
    while (value && *value >= 0 && *value + zones < CELL_VALUES) {
        node += *value + 1;
        x = std::fmod((x - u) * 2, 2.0);
        y = std::fmod((y - v) * 2, 2.0);
        u = static_cast<int>(x);
        v = static_cast<int>(y);
        value = Cell(ROOT_CELLS + static_cast<std::size_t>(node) * 4 + static_cast<std::size_t>(v * 2 + u));
    }
    if (!value || *value < 0) return Failure{FailureKind::Malformed, "no zone in the table"};
    const long index = *value + zones - CELL_VALUES;
    if (index < 0 || index >= zones) return Failure{FailureKind::Malformed, "no zone in the table"};
    return std::string_view(ZONE_NAMES[index]);
}

Result<std::int32_t> OffsetAtPosition(double latitude, double longitude, std::int64_t instant) {
    return ZoneOffset(TRY(ZoneAt(latitude, longitude)), instant);
}
