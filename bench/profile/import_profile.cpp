// One import of the ten-year archive, or zlib's one pass over the same files, as a process
// of its own, to be counted by a profiler that counts instructions (callgrind), which a
// shared machine does not disturb as it does the clock:
//
//   import_profile write DIR [FILES]          the archive into DIR (as bench/ten_year_archive.h)
//   import_profile import SOURCE OUT [WORKERS] flgtool import --per-year of SOURCE into OUT
//   import_profile zcat DIR                    zlib unpacking every .gz under DIR, as zcat does
//   import_profile gpx FILE [TURNS]            the file read into runs, TURNS times
//   import_profile pugixml FILE [TURNS]        pugixml parsing the file, TURNS times
//
// IMPORT_PROFILE_ZLIB=1 in the environment unpacks every file with zlib and libzip as a
// stream is, the way the program did before libdeflate, to count the two side by side;
// IMPORT_PROFILE_TREE=1 reads every GPX and TCX file from pugixml's tree, as the program
// did before it read their points in one pass.
//
//   valgrind --tool=callgrind build/bench/import_profile import DIR/export OUT 1
//
// The two counts side by side give the import's cost in units of zlib's pass.
#include <fcntl.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "bench/ten_year_archive.h"
#include "exchange/readers/whole_inflate.h"
#include "exchange/readers/xml_activities.h"
#include "exchange/rules/source_runs.h"
#include "exchange/table/import.h"

namespace fs = std::filesystem;

namespace {

// What zcat does with each file: unpack it through a small buffer, keeping nothing.
std::size_t Zcat(const std::vector<std::string>& paths) {
    std::vector<unsigned char> in(1 << 16), out(1 << 16);
    std::size_t total = 0;
    for (const std::string& path : paths) {
        const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) continue;
        z_stream stream{};
        inflateInit2(&stream, 16 + MAX_WBITS);
        int status = Z_OK;
        while (status != Z_STREAM_END) {
            const ssize_t got = read(fd, in.data(), in.size());
            if (got <= 0) break;
            stream.next_in = in.data();
            stream.avail_in = static_cast<uInt>(got);
            while (stream.avail_in > 0 && status != Z_STREAM_END) {
                stream.next_out = out.data();
                stream.avail_out = static_cast<uInt>(out.size());
                status = inflate(&stream, Z_NO_FLUSH);
                if (status != Z_OK && status != Z_STREAM_END) break;
                total += out.size() - stream.avail_out;
            }
            if (status != Z_OK && status != Z_STREAM_END) break;
        }
        inflateEnd(&stream);
        close(fd);
    }
    return total;
}

int Usage() {
    std::fprintf(stderr,
                 "usage: import_profile write DIR [FILES] | import SOURCE OUT [WORKERS] | zcat DIR |\n"
                 "       gpx FILE [TURNS] | pugixml FILE [TURNS]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return Usage();
    const std::string verb = argv[1];
    std::unique_ptr<WholeInflationOff> zlibOnly;
    if (const char* zlib = std::getenv("IMPORT_PROFILE_ZLIB"); zlib && std::string(zlib) == "1")
        zlibOnly = std::make_unique<WholeInflationOff>();
    std::unique_ptr<OnePassOff> treeOnly;
    if (const char* tree = std::getenv("IMPORT_PROFILE_TREE"); tree && std::string(tree) == "1")
        treeOnly = std::make_unique<OnePassOff>();
    if (verb == "gpx" || verb == "pugixml") {
        std::ifstream in(argv[2], std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(in), {}};
        const int turns = argc > 3 ? std::atoi(argv[3]) : 100;
        std::size_t found = 0;
        for (int i = 0; i < turns; ++i) {
            if (verb == "gpx") {
                found += ReadSourceRuns(text, fs::path(argv[2]).filename().string()).items.size();
            } else {
                pugi::xml_document document;
                found += static_cast<bool>(document.load_buffer(text.data(), text.size()));
            }
        }
        std::printf("%zu\n", found);
        return 0;
    }
    if (verb == "write") {
        const int files = argc > 3 ? std::atoi(argv[3]) : 5000;
        const TenYearArchive archive = WriteTenYearArchive(argv[2], files);
        std::printf("%zu activity files of %d runs, %.0f MB unpacked: %s and %s\n",
                    archive.activityFiles.size(), archive.runs, archive.unpackedBytes / 1e6,
                    archive.folder.c_str(), archive.zip.c_str());
        return 0;
    }
    if (verb == "import" && argc >= 4) {
        ReadingOptions how;
        how.workers = argc > 4 ? static_cast<unsigned>(std::atoi(argv[4])) : 0;
        const PerYearReport report =
            ImportPerYear(ReadImport({argv[2]}, how), (fs::path(argv[3]) / "runs-%Y.flg").string(), {});
        std::printf("%zu years, %d imported, %d skipped, %d failed\n", report.years.size(),
                    static_cast<int>(report.totals.imported), static_cast<int>(report.totals.skipped),
                    static_cast<int>(report.totals.failed));
        return 0;
    }
    if (verb == "zcat") {
        std::vector<std::string> paths;
        for (const auto& entry : fs::recursive_directory_iterator(argv[2]))
            if (entry.is_regular_file() && entry.path().extension() == ".gz") paths.push_back(entry.path());
        std::sort(paths.begin(), paths.end());
        std::printf("%zu files, %zu bytes unpacked\n", paths.size(), Zcat(paths));
        return 0;
    }
    return Usage();
}
