// libdeflate is loaded by the first buffer unpacked whole. A system without it (or with a
// library of its name that lacks its calls) unpacks every buffer with zlib instead: the same
// bytes and the same reasons, nothing refused for want of it.
#include "exchange/readers/deflate_library.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "exchange/readers/gzip.h"
#include "exchange/readers/whole_inflate.h"
#include "exchange/readers/zip_archive.h"
#include "tests/exchange/exchange_support.h"
#include "tests/exchange/zip_support.h"

namespace {

void* opened = nullptr;  // what the made-up system opens for any name
std::vector<std::string> asked;

void* OpenMadeUp(const char* soname) {
    asked.emplace_back(soname);
    return opened;
}

TEST(DeflateLibrary, BoundOnlyFromALibraryWithEveryCall) {
    void* real = dlopen(LibdeflateSoname().c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(real, nullptr) << dlerror();  // the build's soname is this system's
    void* notLibdeflate = dlopen("libc.so.6", RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(notLibdeflate, nullptr);
    const struct {
        const char* what;
        void* handle;
        bool loaded;
    } cases[] = {
        {"libdeflate", real, true},
        {"a library without its calls", notLibdeflate, false},
        {"none", nullptr, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        opened = c.handle;
        asked.clear();
        DeflateLibrary library;
        library.libdeflate_crc32 = [](std::uint32_t, const void*, std::size_t) -> std::uint32_t { return 7; };
        EXPECT_EQ(LoadLibdeflate(library, LibdeflateSoname(), OpenMadeUp), c.loaded);
        EXPECT_EQ(asked, std::vector<std::string>{LibdeflateSoname()});
        if (!c.loaded) {
            EXPECT_EQ(library.libdeflate_crc32, nullptr);  // nothing half bound, nothing left over
            continue;
        }
        // The calls bound are libdeflate's own: the CRC-32 of the standard check string.
        EXPECT_EQ(library.libdeflate_crc32(0, "123456789", 9), 0xCBF43926u);
        EXPECT_NE(library.libdeflate_alloc_decompressor, nullptr);
    }
    dlclose(notLibdeflate);
    dlclose(real);
}

struct Unpacked {
    std::string bytes, failure;
    bool operator==(const Unpacked&) const = default;
};

void PrintTo(const Unpacked& u, std::ostream* out) {
    *out << u.bytes.size() << " bytes, failure \"" << u.failure << "\"";
}

Unpacked FromGzip(const std::string& packed) {
    const Result<std::string> out =
        Gunzip(reinterpret_cast<const std::uint8_t*>(packed.data()), packed.size(), 64 << 20);
    return out ? Unpacked{*out, ""} : Unpacked{"", out.Reason()};
}

Unpacked FromZip(const std::string& archiveBytes) {
    const Result<std::shared_ptr<ZipArchive>> archive =
        ZipArchive::OpenBytes(std::make_shared<const std::string>(archiveBytes));
    if (!archive) return {"", "open: " + archive.Reason()};
    Unpacked out;
    out.failure = (*archive)->Read((*archive)->Entries().at(0), 64 << 20, out.bytes).Reason();
    return out;
}

std::string Flipped(std::string bytes, std::size_t at) {
    bytes[at] = static_cast<char>(bytes[at] ^ 0x5A);
    return bytes;
}

TEST(DeflateLibrary, WithoutItZlibGivesTheSameBytesAndReasons) {
    std::string content;
    for (int day = 1; day <= 28; ++day)
        content += RunTcx("2024-05-" + std::to_string(10 + day % 18), 5000, 1500);
    const std::string gzip = Gzipped(content);
    const std::string deflated = MakeZip({{"a.tcx", content, ZIP_CM_DEFLATE}});
    const std::string stored = MakeZip({{"a.tcx", content, ZIP_CM_STORE}});
    const struct {
        const char* what;
        Unpacked (*read)(const std::string&);
        std::string bytes;
        bool fails;
    } cases[] = {
        {"a gzip file", FromGzip, gzip, false},
        {"a damaged gzip file", FromGzip, Flipped(gzip, gzip.size() / 2), true},
        {"a gzip file cut short", FromGzip, gzip.substr(0, gzip.size() - 3), true},
        {"a deflated entry", FromZip, deflated, false},
        {"a damaged deflated entry", FromZip, Flipped(deflated, deflated.find("PK\1\2") / 2), true},
        // A stored entry is checked by its CRC-32 alone.
        {"a stored entry", FromZip, stored, false},
        {"a stored entry with a byte changed", FromZip, Flipped(stored, stored.find("PK\1\2") - 9), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Unpacked with = c.read(c.bytes);
        DeflateLibraryHidden without;
        EXPECT_EQ(c.read(c.bytes), with);
        EXPECT_EQ(with.failure.empty(), !c.fails) << with.failure;
        if (!c.fails) {
            EXPECT_EQ(with.bytes, content);
        }
    }

    // And it is zlib that unpacked them: nothing is unpacked whole without libdeflate.
    DeflateLibraryHidden without;
    std::string out(content.size(), '\0');
    EXPECT_FALSE(
        GunzipWhole(reinterpret_cast<const std::uint8_t*>(gzip.data()), gzip.size(), out.data(), out.size()));
    EXPECT_EQ(Crc32("123456789", 9), 0xCBF43926u);
}

}  // namespace
