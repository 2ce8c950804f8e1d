// Any bytes as the closing rule of a zone's file (the POSIX TZ string after its last
// transition), and any instant. What must hold:
// - the reading never goes past the text and takes a rule only when the text is one whole;
// - a rule's offsets lie within 25 hours of UTC, as its text allows (hours up to 24, and
//   daylight saving time an hour on), and the offset it gives at any instant is its
//   standard or its daylight one;
// - the offset of an instant is worked out with no undefined behaviour, however far the
//   instant lies from today.
#include <cstdint>
#include <cstring>
#include <string>

#include "exchange/zones/closing_rule.h"
#include "fuzz/support/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::int64_t instant = 0;
    if (size >= sizeof instant) {
        std::memcpy(&instant, data, sizeof instant);
        data += sizeof instant;
        size -= sizeof instant;
    }
    // A copy of its own, so that a read past the text is caught.
    const std::string text(reinterpret_cast<const char*>(data), size);
    const Result<ClosingRule> rule = ReadClosingRule(text);
    if (!rule) return 0;
    FUZZ_CHECK(rule->standard >= -25 * 3600 && rule->standard <= 25 * 3600);
    FUZZ_CHECK(rule->daylight >= -25 * 3600 && rule->daylight <= 25 * 3600);
    const std::int32_t offset = ClosingRuleOffset(*rule, instant);
    FUZZ_CHECK(offset == rule->standard || (rule->daylightSaving && offset == rule->daylight));
    return 0;
}
