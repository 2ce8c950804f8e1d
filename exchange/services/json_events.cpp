// The events' shared parts.
#include "exchange/services/json_events.h"

#include "db/ascii.h"

namespace {

// A list nests its activities, a session its samples, a few levels down; nothing real
// comes near this.
constexpr std::size_t DEPTH_LIMIT = 64;

}  // namespace

bool JsonEvents::MayOpen(std::size_t open) {
    if (open < DEPTH_LIMIT) return true;
    failure = Failure{FailureKind::TooLarge, "nested too deep"};
    return false;
}

void JsonEvents::NoteKey(std::string_view key) {
    if (ascii::ToLower(key).find("distance") != std::string::npos) shape_.mentionsDistance = true;
}

Result<> ParseJsonEvents(std::string_view text, JsonEvents& events) {
    try {
        nlohmann::json::sax_parse(text.begin(), text.end(), &events);
    } catch (const nlohmann::json::exception&) {
        return Failure{FailureKind::Malformed, "not JSON"};
    }
    if (events.stopped) return {};
    if (events.failure) return *events.failure;
    return {};
}
