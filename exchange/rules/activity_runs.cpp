// The conversions of an activity into a run: miles from metres, whole seconds, the date of
// the start, the name as notes; and the skip rules, in the order a runner would ask.
#include "exchange/rules/activity_runs.h"

#include <cfloat>
#include <cmath>
#include <memory>

#include "db/ansi_text.h"
#include "exchange/rules/run_date.h"
#include "values/distance.h"

namespace {
constexpr std::size_t NOTES_LENGTH = 254;
}  // namespace

std::string NotesFromUtf8(const std::string& text) {
    std::string notes = Utf8ToAnsi(text.c_str());
    if (notes.size() > NOTES_LENGTH) notes.resize(NOTES_LENGTH);
    return notes;
}

SourceItem RunFromActivity(const Activity& activity, int number) {
    SourceItem item;
    item.hasStart = activity.hasStart;
    item.start = activity.start;
    item.activity = std::make_shared<const Activity>(activity);
    const Result<RunDate> date = ActivityDate(activity);
    const bool dated = static_cast<bool>(date);
    if (dated) item.date = date->Text();
    item.label = dated ? item.date : "activity " + std::to_string(number);
    // An entry of a list is named by where it stands in the list, and its date.
    if (activity.fromList) item.label = dated ? activity.label + ", " + item.date : activity.label;
    if (!activity.refused.empty()) {
        item.reason = activity.refused;
        return item;
    }
    if (!activity.isRun) {
        item.reason =
            "not a run (" + (activity.sport.empty() ? std::string("no sport") : activity.sport) + ")";
        return item;
    }
    if (!activity.hasStart) {
        item.reason = "no start time";
        return item;
    }
    if (!dated) {
        item.reason = date.Reason();
        return item;
    }
    if (!(activity.seconds > 0)) {
        item.reason = "no time";
        return item;
    }
    if (!(activity.metres > 0)) {
        item.reason = "no distance";
        return item;
    }
    // Whole seconds, and only as many as the table's 32-bit field holds.
    const double seconds = std::round(activity.seconds);
    if (seconds < 1) {
        item.reason = "no time";
        return item;
    }
    if (seconds > INT32_MAX) {
        item.reason = "time too long";
        return item;
    }
    // No run is longer; a longer recording is another sport, or a fault of the device.
    // (Converting a double beyond the float range would also be undefined.)
    const double exactMiles = MilesOfMetres(activity.metres);
    if (!(exactMiles <= LONGEST_RUN_MILES)) {
        item.reason = "distance too long";
        return item;
    }
    const float miles = static_cast<float>(exactMiles);
    if (!(miles > 0)) {
        item.reason = "no distance";
        return item;
    }
    item.run.date = item.date;
    item.run.miles = miles;
    item.run.seconds = static_cast<std::int32_t>(seconds);
    item.run.kind = 0;
    item.run.notes = NotesFromUtf8(activity.name);
    return item;
}
