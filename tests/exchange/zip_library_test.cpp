// libzip is found by whichever soname the system has: Debian 12 names it libzip.so.4,
// Debian 13 libzip.so.5. The systems here are made up by an opener of the test's own that
// answers some names with the real library (or with one that is not libzip).
#include "exchange/readers/zip_library.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

void* realLibzip = nullptr;
void* notLibzip = nullptr;
// The names the made-up system has, each opening the real libzip (true) or a library
// without libzip's calls (false); and the names asked for, in order.
std::map<std::string, bool> present;
std::vector<std::string> asked;

void* OpenMadeUp(const char* soname) {
    asked.emplace_back(soname);
    const auto it = present.find(soname);
    if (it == present.end()) return nullptr;
    return it->second ? realLibzip : notLibzip;
}

class ZipLibraryLoading : public ::testing::Test {
protected:
    void SetUp() override {
        for (const std::string& soname : LibzipSonames())
            if ((realLibzip = dlopen(soname.c_str(), RTLD_NOW | RTLD_LOCAL))) break;
        if (!realLibzip) GTEST_SKIP() << "no libzip on this system";
        notLibzip = dlopen("libc.so.6", RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(notLibzip, nullptr);
    }
};

TEST_F(ZipLibraryLoading, TheBuildsSonameFirstThenTheOthers) {
    const std::vector<std::string> sonames = LibzipSonames();
    ASSERT_GE(sonames.size(), 2u);
    EXPECT_TRUE(sonames[0] == "libzip.so.4" || sonames[0] == "libzip.so.5") << sonames[0];
    for (const char* soname : {"libzip.so.4", "libzip.so.5"})
        EXPECT_EQ(std::count(sonames.begin(), sonames.end(), soname), 1) << soname;
    // The build's is the one this system has (the tests run where they were built).
    void* handle = dlopen(sonames[0].c_str(), RTLD_NOW | RTLD_LOCAL);
    EXPECT_NE(handle, nullptr) << dlerror();
    if (handle) dlclose(handle);
}

TEST_F(ZipLibraryLoading, FoundByEitherSoname) {
    const std::string build = LibzipSonames()[0];
    const struct {
        std::map<std::string, bool> system;
        std::string found;  // "" for none
    } cases[] = {
        {{{"libzip.so.4", true}}, "libzip.so.4"},
        {{{"libzip.so.5", true}}, "libzip.so.5"},
        {{{"libzip.so.4", true}, {"libzip.so.5", true}}, build},
        // A library of the build's name without libzip's calls is passed over.
        {{{build, false}, {build == "libzip.so.4" ? "libzip.so.5" : "libzip.so.4", true}},
         build == "libzip.so.4" ? "libzip.so.5" : "libzip.so.4"},
        {{{"libzip.so.4", false}, {"libzip.so.5", false}}, ""},
        {{{"libzip.so", true}, {"libzip.so.3", true}}, ""},
        {{}, ""},
    };
    for (const auto& c : cases) {
        present = c.system;
        asked.clear();
        ZipLibrary library;
        std::string found = "unchanged";
        const bool loaded = LoadLibzip(library, LibzipSonames(), OpenMadeUp, found);
        SCOPED_TRACE(c.found.empty() ? "none" : c.found);
        EXPECT_EQ(loaded, !c.found.empty());
        EXPECT_EQ(found, c.found);
        ASSERT_FALSE(asked.empty());
        EXPECT_EQ(asked[0], build);
        if (!loaded) {
            EXPECT_EQ(library.zip_error_code_zip, nullptr);
            continue;
        }
        // The calls bound are libzip's own.
        zip_error_t error;
        library.zip_error_init_with_code(&error, ZIP_ER_NOZIP);
        EXPECT_EQ(library.zip_error_code_zip(&error), ZIP_ER_NOZIP);
        library.zip_error_fini(&error);
    }
}

}  // namespace
