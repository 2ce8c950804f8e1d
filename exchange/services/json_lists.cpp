// The readers of the services' JSON documents, and the order they are asked in.
#include "exchange/services/json_lists.h"

#include <iterator>

#include "db/ascii.h"
#include "exchange/readers/file_kinds.h"
#include "exchange/services/garmin_list.h"
#include "exchange/services/json_shape.h"
#include "exchange/services/polar_session.h"

namespace {

struct JsonReader {
    // Whether a file's name points to this reader, which is then asked first; none when no
    // name does.
    bool (*named)(std::string_view fileName);
    Result<> (*read)(std::string_view text, const ActivitySink& take, JsonShape& shape);
};

// The readers of JSON, in the order they are asked when no name points to one. A new
// reader of a service's JSON documents is a line here.
constexpr JsonReader JSON_READERS[] = {
    {nullptr, ReadGarminList},
    {IsPolarSessionName, ReadPolarSession},
};
constexpr std::size_t JSON_READER_COUNT = std::size(JSON_READERS);

}  // namespace

bool ClaimsServiceJson(const FileHead& head) { return ascii::EndsWithIgnoringCase(head.name, ".json"); }

Result<> ReadServiceJson(ClaimedFile& file) {
    // The readers the name points to, then the others, each in the table's order.
    const JsonReader* order[JSON_READER_COUNT];
    std::size_t count = 0;
    for (const JsonReader& reader : JSON_READERS)
        if (reader.named && reader.named(file.name)) order[count++] = &reader;
    for (const JsonReader& reader : JSON_READERS)
        if (!reader.named || !reader.named(file.name)) order[count++] = &reader;
    bool mentionsDistance = false;
    for (const JsonReader* reader : order) {
        JsonShape shape;
        Result<> read = reader->read(file.bytes, file.take, shape);
        // Not JSON at all, or nested past any list: the other readers would say the same.
        if (!read || shape.known) return read;
        mentionsDistance = mentionsDistance || shape.mentionsDistance;
    }
    return mentionsDistance ? NotAFormat() : OtherList();
}
