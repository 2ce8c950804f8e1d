// Apple Health's export.xml, read as a stream: only its <Workout> elements matter, among
// millions of other records, and the file often passes a gigabyte. The text is handed in
// pieces as it is read or unpacked, and no more than one workout and expat's buffer of
// the element being read is held at a time.
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

#include "exchange/readers/activity.h"
#include "exchange/readers/file_reader.h"
#include "exchange/readers/result.h"

class AppleHealthStream final : public ListStream {
public:
    explicit AppleHealthStream(const ActivitySink& take);
    ~AppleHealthStream() override;
    AppleHealthStream(const AppleHealthStream&) = delete;
    AppleHealthStream& operator=(const AppleHealthStream&) = delete;

    // The next piece of the text; false when the reading is over (failed, or the sink
    // wants no more): Finish says which.
    bool Feed(std::string_view piece) override;
    // The text has ended: done, or why not ("not XML", "not an Apple Health export",
    // "an element too large").
    Result<> Finish() override;

    struct State;

private:
    std::unique_ptr<State> state_;
};

// The whole text at once.
Result<> ReadAppleHealth(std::string_view text, const ActivitySink& take);

// In the table of readers: an .xml file whose root element is HealthData, its start tag
// within the first kilobytes, past the declaration and the internal DTD, which names it
// first. A file named as a track (.gpx, .tcx) whose root says HealthData is no track, and
// no list either.
bool ClaimsAppleHealth(const FileHead& head);
Result<> ReadAppleHealthFile(ClaimedFile& file);
// The export read where it lies, in pieces: it often passes a gigabyte.
std::unique_ptr<ListStream> StreamAppleHealth(const ActivitySink& take);
