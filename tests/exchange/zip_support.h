// Zip archives for the tests, made in memory with libzip: each member stored, deflated or
// packed with bzip2 as the test asks.
#pragma once

#include <zip.h>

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
