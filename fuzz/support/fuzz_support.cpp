// The fuzz targets' shared start, scratch folder and failure report.
#include "fuzz/support/fuzz_support.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/gdi/render_target.h"
#include "platform/scripted/scripted_user.h"

namespace fuzz {

namespace {

// Uses /dev/shm when it is a folder, otherwise the system's temp folder; mkdtemp fills in the
// XXXXXX in place, so the returned pattern is the new folder's path, and failing to make it aborts
// the run.
std::string MakeScratchFolder() {
    std::error_code error;
    std::filesystem::path base = "/dev/shm";
    if (!std::filesystem::is_directory(base, error)) base = std::filesystem::temp_directory_path();
    std::string pattern = (base / "footlog-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        std::perror("footlog fuzz: no scratch folder");
        std::abort();
    }
    return pattern;
}

// Never destroyed, so that the handler removing the folder at exit can still name it.
const std::string& ScratchFolder() {
    static const std::string* folder = [] {
        auto* made = new std::string(MakeScratchFolder());
        // The exit handler is registered only once the folder exists, and calling ScratchFolder
        // inside it returns the pointer already set.
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(ScratchFolder(), ignored);
        });
        return made;
    }();
    return *folder;
}

}  // namespace

void StartInput() {
    // The headless start runs only on the first input, while the scripted reset below runs on
    // every input.
    static const bool started = [] {
        StartHeadlessDrawing();
        return true;
    }();
    (void)started;
    scripted::Reset();
}

std::string ScratchPath(const std::string& name) { return ScratchFolder() + "/" + name; }

void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // The stream's state also catches a file that could not be opened.
    if (!out) Fail(__FILE__, __LINE__, "the scratch file could not be written");
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened reads as an empty string.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Fail(const char* file, int line, const char* what) {
    std::fprintf(stderr, "\n%s:%d: property does not hold: %s\n", file, line, what);
    // Flushed by hand because abort does not flush streams.
    std::fflush(stderr);
    std::abort();
}

}  // namespace fuzz
