// The offset of a zone at an instant, from its TZif file in the system's zone database
// (RFC 8536): its transitions, and after the last of them the file's closing rule (a
// small file lists transitions only until the rule takes over; Debian's full ones list
// them up to 2037). Each zone's file is read once and kept, whole transitions, offsets
// and rule, for the life of the process.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/zones/closing_rule.h"
#include "exchange/zones/zones.h"

namespace {

// No zone's file comes near this; a larger one is not read.
constexpr std::size_t ZONE_FILE_LIMIT = 1 << 20;

struct ZoneRules {
    std::vector<std::int64_t> transitions;
    std::vector<std::int32_t> offsets;   // after each transition
    std::int32_t first = 0;              // before the first transition
    std::optional<ClosingRule> closing;  // after the last, when the file has one
};

std::string ZoneFolder() {
    const char* folder = std::getenv("TZDIR");
    return folder && *folder ? folder : "/usr/share/zoneinfo";
}

Result<std::string> ReadWhole(const std::string& path) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return Failure{FailureKind::System, "no zone file"};
    std::string bytes;
    char chunk[1 << 14];
    for (;;) {
        const ssize_t made = read(fd, chunk, sizeof chunk);
        if (made <= 0) break;
        bytes.append(chunk, static_cast<std::size_t>(made));
        if (bytes.size() > ZONE_FILE_LIMIT) break;
    }
    close(fd);
    if (bytes.size() > ZONE_FILE_LIMIT) return Failure{FailureKind::TooLarge, "zone file too large"};
    return bytes;
}

std::uint32_t Be32(std::string_view b, std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) << 24 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 8 |
           static_cast<unsigned char>(b[at + 3]);
}

std::int64_t Be64(std::string_view b, std::size_t at) {
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(Be32(b, at)) << 32 | Be32(b, at + 4));
}

// One block of a TZif file read: its rules, and where the next block starts.
struct Block {
    ZoneRules rules;
    std::size_t end = 0;
};

Failure NotAZoneFile() { return {FailureKind::Malformed, "not a zone file"}; }
Failure ZoneFileCutShort() { return {FailureKind::CutShort, "zone file cut short"}; }

// One block of a TZif file: its header at `at`, then its data, with times of `width` bytes.
Result<Block> ReadBlock(std::string_view b, std::size_t at, std::size_t width) {
    constexpr std::size_t HEADER = 44;
    if (b.size() < at + HEADER) return ZoneFileCutShort();
    if (b.substr(at, 4) != "TZif") return NotAZoneFile();
    const std::uint64_t isUt = Be32(b, at + 20), isStd = Be32(b, at + 24), leaps = Be32(b, at + 28),
                        times = Be32(b, at + 32), types = Be32(b, at + 36), chars = Be32(b, at + 40);
    const std::uint64_t size = times * width + times + types * 6 + chars + leaps * (width + 4) + isStd + isUt;
    if (types == 0) return NotAZoneFile();
    if (size > b.size() - at - HEADER) return ZoneFileCutShort();
    const std::size_t timesAt = at + HEADER, indexAt = timesAt + times * width, typesAt = indexAt + times;
    auto offsetOf = [&](std::size_t type) { return static_cast<std::int32_t>(Be32(b, typesAt + type * 6)); };
    Block block;
    ZoneRules& rules = block.rules;
    for (std::size_t i = 0; i < times; ++i) {
        const std::size_t type = static_cast<unsigned char>(b[indexAt + i]);
        if (type >= types) return NotAZoneFile();
        rules.transitions.push_back(width == 8 ? Be64(b, timesAt + i * 8)
                                               : static_cast<std::int32_t>(Be32(b, timesAt + i * 4)));
        rules.offsets.push_back(offsetOf(type));
    }
    // Before the first transition: the first type that is not daylight saving time.
    rules.first = offsetOf(0);
    for (std::size_t t = 0; t < types; ++t)
        if (b[typesAt + t * 6 + 4] == 0) {
            rules.first = offsetOf(t);
            break;
        }
    block.end = static_cast<std::size_t>(timesAt + size);
    return block;
}

Result<ZoneRules> ReadZone(const std::string& zone) {
    // Only a name of the zone database: no way out of its folder.
    if (zone.empty() || zone.front() == '/' || zone.find("..") != std::string::npos ||
        zone.find('\0') != std::string::npos)
        return Failure{FailureKind::Refused, "not a zone's name"};
    const std::string bytes = TRY(ReadWhole(ZoneFolder() + "/" + zone));
    Block first = TRY(ReadBlock(bytes, 0, 4));
    ZoneRules rules = std::move(first.rules);
    // Version 2 and later repeat the data with 64-bit times, which is the block to use.
    if (bytes[4] >= '2') {
        if (Result<Block> wide = ReadBlock(bytes, first.end, 8)) {
            rules = std::move(wide->rules);
            // The footer is the rule between two newlines, ending the file.
            const std::string_view rest = std::string_view(bytes).substr(wide->end);
            // A rule this reader does not understand whole leaves the transitions alone to tell.
            if (rest.size() >= 2 && rest.front() == '\n' && rest.back() == '\n')
                if (Result<ClosingRule> closing = ReadClosingRule(rest.substr(1, rest.size() - 2)))
                    rules.closing = *std::move(closing);
        }
    }
    if (!std::is_sorted(rules.transitions.begin(), rules.transitions.end())) return NotAZoneFile();
    return rules;
}

}  // namespace

Result<std::int32_t> ZoneOffset(std::string_view zone, std::int64_t instant) {
    static std::mutex mutex;
    static std::map<std::string, Result<ZoneRules>, std::less<>> zones;
    std::lock_guard lock(mutex);
    auto found = zones.find(zone);
    if (found == zones.end()) found = zones.emplace(std::string(zone), ReadZone(std::string(zone))).first;
    if (!found->second) return found->second.Error();
    const ZoneRules& rules = *found->second;
    const auto after = std::upper_bound(rules.transitions.begin(), rules.transitions.end(), instant);
    const std::int32_t offset =
        after == rules.transitions.end() && rules.closing ? ClosingRuleOffset(*rules.closing, instant)
        : after == rules.transitions.begin()              ? rules.first
                                             : rules.offsets[after - rules.transitions.begin() - 1];
    // No place on Earth is more than a day from UTC; a file that says so is not believed.
    if (offset < -86400 || offset > 86400)
        return Failure{FailureKind::Malformed, "an offset of more than a day"};
    return offset;
}
