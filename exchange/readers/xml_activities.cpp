// Parsing an XML activity file with pugixml and handing its root to the GPX or TCX reader.
// pugixml expands no external entities and defines no DTD entities, so a hostile file
// cannot make it fetch or multiply anything.
#include "exchange/readers/xml_activities.h"

#include <pugixml.hpp>

#include "exchange/readers/gpx_reader.h"
#include "exchange/readers/tcx_reader.h"
#include "exchange/readers/xml_names.h"

ActivityFile ReadXmlActivities(const char* text, std::size_t size) {
    ActivityFile result;
    pugi::xml_document document;
    // Line ends and blanks in attribute values need no normalising: every text read is
    // trimmed, and numbers and times hold no line ends.
    constexpr unsigned OPTIONS = pugi::parse_default & ~pugi::parse_eol & ~pugi::parse_wconv_attribute;
    if (!document.load_buffer(text, size, OPTIONS)) {
        result.failure = "not XML";
        return result;
    }
    const pugi::xml_node root = document.document_element();
    if (LocalName(root) == "gpx")
        ReadGpx(root, result.activities);
    else if (LocalName(root) == "TrainingCenterDatabase")
        ReadTcx(root, result.activities);
    else
        result.failure = "not a GPX or TCX file";
    if (result.failure.empty() && result.activities.empty()) result.failure = "no activity";
    return result;
}
