// Reading the two XML formats of activities: GPX (tracks of points) and TCX (activities
// of laps). The root element decides which one a file is.
#pragma once

#include <cstddef>
#include <string_view>

#include "exchange/readers/activity.h"
#include "exchange/readers/file_reader.h"
#include "exchange/readers/result.h"

// Hands each activity of a GPX or TCX document to take, until it returns false; or says
// why there is none ("not XML", NOT_A_FORMAT for a document of another kind, OTHER_LIST for
// one of XmlOfNoActivities, "no activity", "too large" when the document's tree would take
// too much memory). The text is parsed where it lies and changed by that.
Result<> ReadXmlActivities(char* text, std::size_t size, const ActivitySink& take);
// Whether an XML document whose root element has this local name is one of the services'
// documents of something other than activities.
bool XmlOfNoActivities(std::string_view root);
// The local name of an XML document's root element, from the first bytes of the file: past
// a byte order mark, blanks, the declaration, comments and a doctype. Empty when they show
// none.
std::string_view XmlRootName(std::string_view head);

// In the table of readers, last: a GPX or TCX document by its root element; and any file
// held whole that no reader before claimed, since what it is not the XML parse says best
// ("not XML", a document of another kind).
bool ClaimsXmlActivities(const FileHead& head);
Result<> ReadXmlFile(ClaimedFile& file);

// For tests: while one lives, every GPX and TCX document is read from pugixml's tree, none in
// one pass (ScanGpx, ScanTcx), the way the program read them all before.
class OnePassOff {
public:
    OnePassOff();
    ~OnePassOff();
    OnePassOff(const OnePassOff&) = delete;
    OnePassOff& operator=(const OnePassOff&) = delete;
};
