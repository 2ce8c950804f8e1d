// Writes the seeds of the zip fuzz target into a folder, made at build time with libzip
// from the activity files of the activities target's seeds: archives packed in each way
// libzip here can write, archives inside archives, gzip inside an archive, names leading
// outside, and archives cut short, so that no binary seed has to be kept in the tree.
//
//   make_zip_seeds ACTIVITY-SEEDS-FOLDER OUT-FOLDER
#include <zip.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

struct Member {
    std::string name;
    std::string bytes;
    int method = ZIP_CM_DEFLATE;
};

std::string Zip(const std::vector<Member>& members) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* out = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_source_keep(out);
    zip_t* archive = zip_open_from_source(out, ZIP_TRUNCATE, &error);
    for (const Member& member : members) {
        zip_source_t* data = zip_source_buffer_create(member.bytes.data(), member.bytes.size(), 0, &error);
        const zip_int64_t index = zip_file_add(archive, member.name.c_str(), data, ZIP_FL_ENC_UTF_8);
        if (index >= 0) zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), member.method, 0);
    }
    zip_close(archive);
    std::string bytes;
    zip_stat_t stat;
    if (zip_source_stat(out, &stat) == 0 && zip_source_open(out) == 0) {
        bytes.resize(stat.size);
        const zip_int64_t read = zip_source_read(out, bytes.data(), stat.size);
        bytes.resize(read > 0 ? static_cast<std::size_t>(read) : 0);
        zip_source_close(out);
    }
    zip_source_free(out);
    zip_error_fini(&error);
    return bytes;
}

std::string Gzip(const std::string& bytes) {
    z_stream stream{};
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    std::string out(deflateBound(&stream, bytes.size()) + 64, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

// The same bytes with a name of the same length put in place of a stand-in.
std::string Renamed(std::string bytes, const std::string& from, const std::string& to) {
    for (std::size_t at = bytes.find(from); at != std::string::npos; at = bytes.find(from, at + to.size()))
        bytes.replace(at, from.size(), to);
    return bytes;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_zip_seeds ACTIVITY-SEEDS-FOLDER OUT-FOLDER\n");
        return 2;
    }
    namespace fs = std::filesystem;
    std::vector<Member> activities;
    for (const auto& entry : fs::directory_iterator(argv[1])) {
        std::ifstream in(entry.path(), std::ios::binary);
        activities.push_back({entry.path().filename().string(),
                              {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()}});
    }
    std::sort(activities.begin(), activities.end(),
              [](const Member& a, const Member& b) { return a.name < b.name; });
    if (activities.empty()) {
        std::fprintf(stderr, "make_zip_seeds: no activity files in %s\n", argv[1]);
        return 1;
    }

    std::vector<std::pair<std::string, std::string>> seeds;
    // Each file packed each way, in folders, with gzip inside and a file passed over.
    std::vector<Member> packed;
    const int methods[] = {ZIP_CM_DEFLATE, ZIP_CM_STORE, ZIP_CM_BZIP2};
    for (std::size_t i = 0; i < activities.size(); ++i)
        packed.push_back({"2024/" + activities[i].name, activities[i].bytes, methods[i % 3]});
    packed.push_back({activities[0].name + ".gz", Gzip(activities[0].bytes), ZIP_CM_STORE});
    packed.push_back({"photos/", ""});
    packed.push_back({"photos/notes.json", "{\"runs\": 4}"});
    const std::string archive = Zip(packed);
    seeds.push_back({"packed.zip", archive});
    seeds.push_back(
        {"nested.zip", Zip({{"inner.zip", Zip({{activities.back().name, activities.back().bytes}})},
                            {"a/deeper.zip", Zip({{"b.zip", archive}}), ZIP_CM_STORE}})});
    seeds.push_back(
        {"outside.zip", Renamed(Renamed(Zip({{"XX/XX/evil.gpx", activities[0].bytes, ZIP_CM_STORE},
                                             {"Xabs.tcx", activities[0].bytes, ZIP_CM_STORE},
                                             {"__MACOSX/._x.fit", "fork", ZIP_CM_STORE}}),
                                        "XX/XX/", "../../"),
                                "Xabs.tcx", "/abs.tcx")});
    seeds.push_back({"cut.zip", archive.substr(0, archive.size() / 2)});
    // No entry at all: only the end of the central directory.
    seeds.push_back({"empty.zip", std::string("PK\5\6", 4) + std::string(18, '\0')});

    fs::create_directories(argv[2]);
    for (const auto& [name, bytes] : seeds) {
        std::ofstream out(fs::path(argv[2]) / name, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            std::fprintf(stderr, "make_zip_seeds: cannot write %s\n", name.c_str());
            return 1;
        }
    }
    return 0;
}
