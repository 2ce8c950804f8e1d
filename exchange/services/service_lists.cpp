// Telling the services' lists apart by name and first bytes.
#include "exchange/services/service_lists.h"

#include "db/ascii.h"
#include "exchange/readers/file_kinds.h"
#include "exchange/services/apple_health.h"
#include "exchange/services/garmin_list.h"
#include "exchange/services/polar_session.h"
#include "exchange/services/runkeeper_list.h"
#include "exchange/services/strava_list.h"

namespace {

// Whether the XML document's root element is HealthData: its start tag lies within the
// first kilobytes, past the declaration and the internal DTD, which names it first.
bool IsAppleHealth(std::string_view head) {
    head = head.substr(0, 64 * 1024);
    const std::size_t at = head.find("<HealthData");
    if (at == std::string_view::npos) return false;
    const std::size_t after = at + 11;
    return after == head.size() || ascii::IsBlank(head[after]) || head[after] == '>';
}

// Apple's list is an .xml file: a file named as a track (.gpx, .tcx) whose root says
// HealthData is no track, and no list either.
bool IsAppleHealthFile(std::string_view head, std::string_view fileName) {
    return ascii::EndsWithIgnoringCase(fileName, ".xml") && IsAppleHealth(head);
}

// A JSON document: its content decides which service's it is, the name only which reader
// looks first. One of no shape read here is named when it could hold runs (it names a
// distance), and passed over as another list of the service's when it cannot.
Result<> ReadJson(std::string_view bytes, std::string_view fileName, const ActivitySink& take) {
    JsonShape garmin, polar;
    const bool polarFirst = IsPolarSessionName(fileName);
    for (int turn = 0; turn < 2; ++turn) {
        Result<> read = (turn == 0) == polarFirst ? ReadPolarSession(bytes, take, polar)
                                                  : ReadGarminList(bytes, take, garmin);
        // Not JSON at all, or nested past any list: the other reader would say the same.
        if (!read || garmin.known || polar.known) return read;
    }
    if (garmin.mentionsDistance || polar.mentionsDistance)
        return Failure{FailureKind::NotAFormat, NOT_A_FORMAT};
    return Failure{FailureKind::OtherList, OTHER_LIST};
}

}  // namespace

std::optional<Result<>> ReadServiceList(std::string_view bytes, std::string_view fileName,
                                        const ActivitySink& take) {
    if (ascii::EndsWithIgnoringCase(fileName, ".csv")) {
        if (IsStravaList(bytes)) return ReadStravaList(bytes, take);
        if (IsRunkeeperList(bytes)) return ReadRunkeeperList(bytes, take);
        return std::nullopt;
    }
    if (ascii::EndsWithIgnoringCase(fileName, ".json")) return ReadJson(bytes, fileName, take);
    if (IsAppleHealthFile(bytes, fileName)) return ReadAppleHealth(bytes, take);
    return std::nullopt;
}

bool LooksLikeServiceList(const std::uint8_t* head, std::size_t size, std::string_view fileName) {
    if (ascii::EndsWithIgnoringCase(fileName, ".json")) return true;
    return IsAppleHealthFile({reinterpret_cast<const char*>(head), size}, fileName);
}
