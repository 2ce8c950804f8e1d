// A gzip file or a zip entry unpacked whole at once (libdeflate) gives the very bytes, and
// the very reason when it cannot be unpacked, that unpacking it as a stream (zlib, libzip)
// gives: on the activity files of the fixtures, packed both ways, and on damaged copies of them.
#include "exchange/readers/whole_inflate.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "exchange/readers/gzip.h"
#include "exchange/readers/zip_archive.h"
#include "tests/exchange/exchange_support.h"
#include "tests/exchange/fit_encoder.h"
#include "tests/exchange/zip_support.h"

namespace {

std::string Fixture(const char* name) {
    std::ifstream in(std::string(FOOTLOG_FIXTURES) + "/exchange/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// An hour of points, large enough for many deflate blocks, and text that packs a thousandfold.
std::string HourGpx() {
    std::string text = "<gpx><trk><trkseg>";
    for (int i = 0; i < 3600; ++i)
        text += "<trkpt lat=\"48." + std::to_string(1000000 + i * 37 % 9973) + "\" lon=\"11." +
                std::to_string(5000000 + i * 53 % 7919) +
                "\"><time>2024-05-03T06:" + std::to_string(10 + i / 60) + ":" + std::to_string(10 + i % 50) +
                "Z</time></trkpt>";
    return text + "</trkseg></trk></gpx>";
}

std::vector<std::string> Contents() {
    fit::Encoder fit;
    fit.Define(0, fit::SESSION, fit::SessionFields());
    fit.Data(0, {fit::FitTime(Utc(2024, 5, 3, 6, 30, 0)), 1, 1500000, 500000});
    return {Fixture("morning.gpx"),
            Fixture("week.tcx"),
            Fixture("races.csv"),
            Fixture("cut.tcx"),
            fit.Bytes(),
            HourGpx(),
            std::string(1 << 20, ' '),
            "x"};
}

struct Unpacked {
    std::string bytes, failure;
    bool operator==(const Unpacked&) const = default;
};

void PrintTo(const Unpacked& u, std::ostream* out) {
    *out << u.bytes.size() << " bytes, failure \"" << u.failure << "\"";
}

Unpacked Gunzipped(const std::string& packed, std::size_t limit, const WorkMeter& meter = {}) {
    const Result<std::string> out =
        Gunzip(reinterpret_cast<const std::uint8_t*>(packed.data()), packed.size(), limit, meter);
    return out ? Unpacked{*out, ""} : Unpacked{"", out.Reason()};
}

// Unpacked at once where it can be, then as a stream only.
std::pair<Unpacked, Unpacked> BothWays(const std::string& packed, std::size_t limit = 64 << 20) {
    const Unpacked atOnce = Gunzipped(packed, limit);
    WholeInflationOff off;
    return {atOnce, Gunzipped(packed, limit)};
}

Unpacked ZipRead(const std::string& archiveBytes) {
    const Result<std::shared_ptr<ZipArchive>> archive =
        ZipArchive::OpenBytes(std::make_shared<const std::string>(archiveBytes));
    if (!archive) return {"", "open: " + archive.Reason()};
    Unpacked out;
    out.failure = (*archive)->Read((*archive)->Entries().at(0), 64 << 20, out.bytes).Reason();
    return out;
}

std::pair<Unpacked, Unpacked> ZipBothWays(const std::string& archiveBytes) {
    const Unpacked atOnce = ZipRead(archiveBytes);
    WholeInflationOff off;
    return {atOnce, ZipRead(archiveBytes)};
}

// Where a one-member archive's data begins: past the local header, its name and its extra field.
std::size_t ZipDataAt(const std::string& bytes) {
    const auto field = [&](std::size_t at) {
        return static_cast<std::size_t>(static_cast<unsigned char>(bytes[at])) |
               static_cast<std::size_t>(static_cast<unsigned char>(bytes[at + 1])) << 8;
    };
    return 30 + field(26) + field(28);
}

std::string Flipped(std::string bytes, std::size_t at) {
    bytes[at] = static_cast<char>(bytes[at] ^ 0x5A);
    return bytes;
}

TEST(WholeInflation, GivesTheBytesOfTheStreamOnEveryFixture) {
    for (const std::string& content : Contents()) {
        SCOPED_TRACE(content.substr(0, 40));
        const auto [atOnce, stream] = BothWays(Gzipped(content));
        EXPECT_EQ(atOnce, stream);
        EXPECT_EQ(atOnce.bytes, content);
        for (int method : {ZIP_CM_DEFLATE, ZIP_CM_STORE}) {
            const auto [zipAtOnce, zipStream] = ZipBothWays(MakeZip({{"a", content, method}}));
            EXPECT_EQ(zipAtOnce, zipStream);
            EXPECT_EQ(zipAtOnce.bytes, content);
        }
    }
}

TEST(WholeInflation, RefusesDamagedGzipForTheStreamsReason) {
    const std::string content = HourGpx();
    const std::string packed = Gzipped(content);
    std::string declaresMore = packed, declaresLess = packed, headerCrc = packed;
    declaresMore[packed.size() - 4] = static_cast<char>(declaresMore[packed.size() - 4] + 1);
    declaresLess[packed.size() - 4] = static_cast<char>(declaresLess[packed.size() - 4] - 1);
    headerCrc[3] = static_cast<char>(headerCrc[3] | 0x02);
    const struct {
        const char* what;
        std::string bytes;
        std::size_t limit;
    } cases[] = {
        {"cut", packed.substr(0, packed.size() / 2)},
        {"cut in its trailer", packed.substr(0, packed.size() - 3)},
        {"a byte of the data", Flipped(packed, packed.size() / 3)},
        {"a byte of the first block", Flipped(packed, 12)},
        {"its CRC-32", Flipped(packed, packed.size() - 6)},
        {"a trailer declaring a byte more", declaresMore},
        {"a trailer declaring a byte less", declaresLess},
        {"a header CRC it does not have", headerCrc},
        {"the method", Flipped(packed, 2)},
        {"junk after it", packed + "junk"},
        {"padded with zeros", packed + std::string(9, '\0')},
        {"a second member", packed + Gzipped("and more")},
        {"exactly at the limit", packed, content.size()},
        {"one byte over the limit", packed, content.size() - 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto [atOnce, stream] = BothWays(c.bytes, c.limit ? c.limit : 64 << 20);
        EXPECT_EQ(atOnce, stream);
    }
}

TEST(WholeInflation, RefusesDamagedZipEntriesForLibzipsReason) {
    const std::string content = HourGpx();
    for (int method : {ZIP_CM_DEFLATE, ZIP_CM_STORE}) {
        SCOPED_TRACE(method);
        const std::string archive = MakeZip({{"hour.gpx", content, method}});
        const std::size_t data = ZipDataAt(archive);
        const std::size_t dataEnd = archive.find("PK\1\2");
        // The central directory's CRC-32 of the entry, which libzip holds the bytes to.
        const std::size_t directoryCrc = dataEnd + 16;
        // The last byte may end in bits past the deflate data, which no reader looks at.
        const struct {
            const char* what;
            std::string bytes;
            bool fails = true;
        } cases[] = {
            {"the first byte of the data", Flipped(archive, data), method == ZIP_CM_STORE},
            {"a byte of the first block", Flipped(archive, data + 1)},
            {"a byte of the data", Flipped(archive, data + (dataEnd - data) / 2)},
            {"the last byte of the data", Flipped(archive, dataEnd - 1), method == ZIP_CM_STORE},
            {"its CRC-32", Flipped(archive, directoryCrc)},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.what);
            const auto [atOnce, stream] = ZipBothWays(c.bytes);
            EXPECT_EQ(atOnce, stream);
            if (c.fails) {
                EXPECT_NE(atOnce.failure, "");
            }
        }
    }
}

// The first bytes of an entry, read to tell what it holds, are its own whether it is
// stored (read as it lies, its first byte last) or deflated, and however short it is.
TEST(WholeInflation, AnEntrysHeadIsItsFirstBytes) {
    const std::string content = HourGpx();
    for (const std::string& bytes :
         {content, content.substr(0, 1), content.substr(0, 2), content.substr(0, 4097)})
        for (int method : {ZIP_CM_DEFLATE, ZIP_CM_STORE}) {
            SCOPED_TRACE(std::to_string(bytes.size()) + " bytes, method " + std::to_string(method));
            const Result<std::shared_ptr<ZipArchive>> archive =
                ZipArchive::OpenBytes(std::make_shared<const std::string>(MakeZip({{"a", bytes, method}})));
            ASSERT_TRUE(archive) << archive.Reason();
            std::string head;
            ASSERT_TRUE((*archive)->ReadHead((*archive)->Entries().at(0), 4097, head));
            EXPECT_EQ(head, bytes.substr(0, 4097));
        }
}

TEST(WholeInflation, CountsAgainstTheImportsBudgetAsTheStreamDoes) {
    const std::string content = HourGpx();
    const std::string packed = Gzipped(content);
    const std::string archive = MakeZip({{"hour.gpx", content}});
    // How much of the budget is spent before the file: none, all but less than the file, all.
    for (std::uint64_t spent :
         {std::uint64_t{0}, WorkBudget::UNPACK_FLOOR - content.size() / 2, WorkBudget::UNPACK_FLOOR + 1}) {
        SCOPED_TRACE(spent);
        Unpacked gzip[2], zip[2];
        for (int way = 0; way < 2; ++way) {
            std::unique_ptr<WholeInflationOff> off;
            if (way == 1) off = std::make_unique<WholeInflationOff>();
            WorkBudget budget;
            budget.Unpack(spent);
            WorkMeter meter;
            meter.budget = &budget;
            gzip[way] = Gunzipped(packed, 64 << 20, meter);
            const auto opened = ZipArchive::OpenBytes(std::make_shared<const std::string>(archive));
            ASSERT_TRUE(opened) << opened.Reason();
            zip[way].failure =
                (*opened)->Read((*opened)->Entries().at(0), 64 << 20, zip[way].bytes, meter).Reason();
            EXPECT_EQ(budget.Spent(), spent > 0);
        }
        EXPECT_EQ(gzip[0], gzip[1]);
        EXPECT_EQ(zip[0], zip[1]);
        EXPECT_EQ(gzip[0].failure, spent > 0 ? UNPACK_BUDGET_SPENT : "");
    }
}

}  // namespace
