// The parts every service's CSV list is read with.
#include "exchange/services/csv_lists.h"

#include <string>
#include <vector>

#include "db/ascii.h"

int ColumnNamed(const CsvHeader& header, std::string_view name) {
    for (std::size_t i = 0; i < header.names.size(); ++i)
        if (ascii::EqualsIgnoringCase(header.names[i], name)) return static_cast<int>(i);
    return -1;
}

void KeepColumns(CsvReader& rows, std::initializer_list<int> columns) {
    std::vector<bool> kept;
    for (int column : columns)
        if (column >= 0) {
            // The vector only grows, never shrinks, so the columns may be given in any order.
            if (kept.size() <= static_cast<std::size_t>(column)) kept.resize(column + 1);
            kept[column] = true;
        }
    rows.KeepOnly(kept);
}

Activity ListEntry(const CsvReader& rows, std::string_view type, std::string_view name,
                   std::string_view file) {
    Activity a;
    a.fromList = true;
    a.label = "line " + std::to_string(rows.Line());
    a.sport = ascii::ToLower(ascii::Trim(type));
    // The match is on the lowered text, so "Trail Run" becomes "trail run" and counts as a run.
    a.isRun = a.sport.find("run") != std::string::npos;
    a.name = ascii::Trim(name);
    a.reference = ascii::Trim(file);
    return a;
}

Result<> ReadCsvList(std::string_view text, CsvListReader reader, const ActivitySink& take) {
    CsvReader rows(text);
    // The header is read from rows before reader gets the same rows, so reader carries on after
    // it.
    const CsvHeader header = ReadCsvHeader(rows);
    return reader(header, rows, take);
}
