// Zip archives for the tests, made in memory with libzip: each member stored, deflated or
// packed with bzip2 as the test asks.
#pragma once

#include <zip.h>
#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

struct ZipMember {
    std::string name;
    std::string bytes;
    int method = ZIP_CM_DEFLATE;
};

inline std::string MakeZip(const std::vector<ZipMember>& members) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* out = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_source_keep(out);
    zip_t* archive = zip_open_from_source(out, ZIP_TRUNCATE, &error);
    for (const ZipMember& member : members) {
        zip_source_t* data = zip_source_buffer_create(member.bytes.data(), member.bytes.size(), 0, &error);
        const zip_int64_t index = zip_file_add(archive, member.name.c_str(), data, ZIP_FL_ENC_UTF_8);
        zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), member.method, 0);
    }
    zip_close(archive);
    std::string bytes;
    zip_stat_t stat;
    if (zip_source_stat(out, &stat) == 0 && zip_source_open(out) == 0) {
        bytes.resize(stat.size);
        bytes.resize(static_cast<std::size_t>(
            std::max<zip_int64_t>(0, zip_source_read(out, bytes.data(), stat.size))));
        zip_source_close(out);
    }
    zip_source_free(out);
    zip_error_fini(&error);
    return bytes;
}

// The bytes with every `from` replaced by `to` (of the same length): names libzip would
// not write, put into an archive it wrote.
inline std::string Patched(std::string bytes, const std::string& from, const std::string& to) {
    for (std::size_t at = bytes.find(from); at != std::string::npos; at = bytes.find(from, at + to.size()))
        bytes.replace(at, from.size(), to);
    return bytes;
}

// A zip of one deflated entry that unpacks to head, then unit repeated count times, then
// tail, without the test ever holding or packing what it unpacks to: unit is packed once,
// flushed so that each copy of its packed bytes stands alone, and the copies are laid end
// to end. The unpacked size must stay under 4 GiB.
inline std::string DeflateBombZip(const std::string& name, const std::string& head, const std::string& unit,
                                  std::uint64_t count, const std::string& tail) {
    z_stream stream{};
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 9, Z_DEFAULT_STRATEGY);
    const auto pack = [&](const std::string& bytes, int flush) {
        std::string out(deflateBound(&stream, bytes.size()) + 64, '\0');
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
        stream.avail_in = static_cast<uInt>(bytes.size());
        stream.next_out = reinterpret_cast<Bytef*>(out.data());
        stream.avail_out = static_cast<uInt>(out.size());
        deflate(&stream, flush);
        out.resize(out.size() - stream.avail_out);
        return out;
    };
    const std::string packedHead = pack(head, Z_FULL_FLUSH), packedUnit = pack(unit, Z_FULL_FLUSH);
    const std::string packedTail = pack(tail, Z_FINISH);
    deflateEnd(&stream);
    std::string packed = packedHead;
    packed.reserve(packedHead.size() + packedUnit.size() * count + packedTail.size());
    for (std::uint64_t i = 0; i < count; ++i) packed += packedUnit;
    packed += packedTail;
    const auto crcOf = [](const std::string& bytes) {
        return crc32(0, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size()));
    };
    // The check of the whole, unit by unit doubled.
    uLong units = 0, power = crcOf(unit);
    z_off_t unitsLength = 0, powerLength = static_cast<z_off_t>(unit.size());
    for (std::uint64_t n = count; n > 0; n >>= 1) {
        if (n & 1) {
            units = crc32_combine(units, power, powerLength);
            unitsLength += powerLength;
        }
        power = crc32_combine(power, power, powerLength);
        powerLength *= 2;
    }
    const uLong crc = crc32_combine(crc32_combine(crcOf(head), units, unitsLength), crcOf(tail),
                                    static_cast<z_off_t>(tail.size()));
    const std::uint64_t size = head.size() + unit.size() * count + tail.size();
    const auto field = [](std::string& bytes, std::uint64_t value, int width) {
        for (int i = 0; i < width; ++i) bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
    };
    const auto header = [&](bool central) {
        std::string h = central ? "PK\1\2" : "PK\3\4";
        if (central) field(h, 20, 2);
        field(h, 20, 2), field(h, 0x800, 2), field(h, 8, 2), field(h, 0, 4);
        field(h, crc, 4), field(h, packed.size(), 4), field(h, size, 4);
        field(h, name.size(), 2), field(h, 0, 2);
        if (central) field(h, 0, 2), field(h, 0, 2), field(h, 0, 2), field(h, 0, 4), field(h, 0, 4);
        return h + name;
    };
    std::string zip = header(false) + packed;
    const std::uint64_t directory = zip.size();
    zip += header(true);
    const std::uint64_t directorySize = zip.size() - directory;
    zip += "PK\5\6";
    field(zip, 0, 4), field(zip, 1, 2), field(zip, 1, 2), field(zip, directorySize, 4),
        field(zip, directory, 4);
    field(zip, 0, 2);
    return zip;
}
