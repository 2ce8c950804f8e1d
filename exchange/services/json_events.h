// What the readers of the services' JSON documents share: nlohmann-json's event (SAX)
// parser, which keeps its own nesting on a small heap stack, not the call stack, so no depth
// of nesting can overflow it; a reader keeps one small record per open object and refuses
// depths no document of a service has. Only keys, strings and numbers tell a reader
// anything: nulls, booleans and binary values are passed over, every number is a double.
#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "exchange/readers/result.h"
#include "exchange/services/json_shape.h"

class JsonEvents : public nlohmann::json_sax<nlohmann::json> {
public:
    explicit JsonEvents(JsonShape& shape) : shape_(shape) {}

    // Why the reading stopped short, when it did.
    std::optional<Failure> failure;
    // The sink wanted no more: the reading stopped with nothing wrong.
    bool stopped = false;

    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool number_integer(number_integer_t value) override { return Number(static_cast<double>(value)); }
    bool number_unsigned(number_unsigned_t value) override { return Number(static_cast<double>(value)); }
    bool number_float(number_float_t value, const string_t&) override { return Number(value); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        failure = Failure{FailureKind::Malformed, "not JSON"};
        return false;
    }

protected:
    virtual bool Number(double value) = 0;
    // Whether one more object or array may open inside the open ones; past any document's
    // depth it fails as "nested too deep".
    bool MayOpen(std::size_t open);
    // Takes note of a key: a document that names a distance anywhere may hold runs.
    void NoteKey(std::string_view key);

    JsonShape& shape_;
};

// Reads the text with events: done (the sink may have stopped it), "not JSON", or what the
// events failed with.
Result<> ParseJsonEvents(std::string_view text, JsonEvents& events);
