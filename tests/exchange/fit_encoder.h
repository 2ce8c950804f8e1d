// A small FIT encoder for tests: writes the file header, definition and data messages
// (either byte order, with developer fields, with compressed-timestamp headers) and the
// CRCs, so that each test builds exactly the file that shows its case.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "exchange/readers/fit_reader.h"

namespace fit {

constexpr std::uint16_t FILE_ID = 0, SESSION = 18, RECORD = 20, ACTIVITY = 34;
constexpr std::uint8_t ENUM = 0x00, UINT16 = 0x84, UINT32 = 0x86;
// Seconds from 1970 to FIT's epoch, 1989-12-31 00:00:00 UTC.
constexpr std::int64_t EPOCH = 631065600;

inline std::uint32_t FitTime(std::int64_t unixSeconds) {
    return static_cast<std::uint32_t>(unixSeconds - EPOCH);
}

struct Field {
    std::uint8_t number;
    std::uint8_t size;
    std::uint8_t baseType;
};

class Encoder {
public:
    // A definition of local message type `local`; devSizes adds developer fields.
    Encoder& Define(int local, std::uint16_t global, std::vector<Field> fields, bool bigEndian = false,
                    std::vector<std::uint8_t> devSizes = {}) {
        data_.push_back(static_cast<std::uint8_t>(0x40 | (devSizes.empty() ? 0 : 0x20) | local));
        data_.push_back(0);
        data_.push_back(bigEndian ? 1 : 0);
        Put(global, 2, bigEndian);
        data_.push_back(static_cast<std::uint8_t>(fields.size()));
        for (const Field& f : fields) data_.insert(data_.end(), {f.number, f.size, f.baseType});
        if (!devSizes.empty()) {
            data_.push_back(static_cast<std::uint8_t>(devSizes.size()));
            for (std::size_t i = 0; i < devSizes.size(); ++i)
                data_.insert(data_.end(), {static_cast<std::uint8_t>(i), devSizes[i], 0});
        }
        layouts_[local] = {fields, bigEndian, devSizes};
        return *this;
    }
    // A data message of local type `local` with these field values, in the order of its
    // definition (developer fields are filled with 0xAB).
    Encoder& Data(int local, std::vector<std::uint64_t> values) {
        data_.push_back(static_cast<std::uint8_t>(local));
        return Values(local, values);
    }
    // The same with a compressed-timestamp header (local types 0 to 3).
    Encoder& Compressed(int local, std::uint8_t timeOffset, std::vector<std::uint64_t> values) {
        data_.push_back(static_cast<std::uint8_t>(0x80 | local << 5 | (timeOffset & 0x1F)));
        return Values(local, values);
    }
    // Ends this FIT file (header, data, CRC) and starts another one chained after it.
    Encoder& Chain() {
        Finish();
        return *this;
    }
    std::string Bytes() {
        Finish();
        return out_;
    }

private:
    struct Layout {
        std::vector<Field> fields;
        bool bigEndian = false;
        std::vector<std::uint8_t> devSizes;
    };
    void Put(std::uint64_t value, int size, bool bigEndian) {
        for (int i = 0; i < size; ++i) {
            const int shift = 8 * (bigEndian ? size - 1 - i : i);
            data_.push_back(static_cast<std::uint8_t>(shift < 64 ? value >> shift : 0));
        }
    }
    Encoder& Values(int local, const std::vector<std::uint64_t>& values) {
        const Layout& layout = layouts_[local];
        for (std::size_t i = 0; i < layout.fields.size(); ++i)
            Put(i < values.size() ? values[i] : ~0ull, layout.fields[i].size, layout.bigEndian);
        for (std::uint8_t size : layout.devSizes) data_.insert(data_.end(), size, 0xAB);
        return *this;
    }
    void Finish() {
        if (data_.empty() && !out_.empty()) return;
        std::vector<std::uint8_t> file = {14, 0x20, 0x08, 0x08};
        const auto size = static_cast<std::uint32_t>(data_.size());
        for (int i = 0; i < 4; ++i) file.push_back(static_cast<std::uint8_t>(size >> (8 * i)));
        file.insert(file.end(), {'.', 'F', 'I', 'T'});
        const std::uint16_t headerCrc = FitCrc(file.data(), 12);
        file.push_back(static_cast<std::uint8_t>(headerCrc));
        file.push_back(static_cast<std::uint8_t>(headerCrc >> 8));
        file.insert(file.end(), data_.begin(), data_.end());
        const std::uint16_t crc = FitCrc(file.data(), file.size());
        file.push_back(static_cast<std::uint8_t>(crc));
        file.push_back(static_cast<std::uint8_t>(crc >> 8));
        out_.append(file.begin(), file.end());
        data_.clear();
    }

    std::vector<std::uint8_t> data_;
    Layout layouts_[16];
    std::string out_;
};

// The fields of a session as these tests write it: start_time, sport, total_timer_time
// (ms), total_distance (cm), timestamp.
inline std::vector<Field> SessionFields() {
    return {{2, 4, UINT32}, {5, 1, ENUM}, {8, 4, UINT32}, {9, 4, UINT32}, {253, 4, UINT32}};
}
// An activity message: timestamp and local_timestamp.
inline std::vector<Field> ActivityFields() { return {{253, 4, UINT32}, {5, 4, UINT32}}; }
// A record: timestamp and heart rate.
inline std::vector<Field> RecordFields() { return {{253, 4, UINT32}, {3, 1, 0x02}}; }

}  // namespace fit
