// Every kind of source reads the same from a gzip file; damaged gzip fails the file.
#include "exchange/readers/gzip.h"

#include <gtest/gtest.h>

#include "tests/exchange/exchange_support.h"
#include "tests/exchange/fit_encoder.h"

namespace {

// Builds a FIT file in memory holding one session that starts at 06:30 UTC on 2024-05-03, the same
// start as the other formats' cases.
std::string FitFile() {
    fit::Encoder e;
    e.Define(0, fit::SESSION, fit::SessionFields());
    e.Data(0, {fit::FitTime(Utc(2024, 5, 3, 6, 30, 0)), 1, 1500000, 500000});
    return e.Bytes();
}

// Each case is read twice, once as it is and once gzipped under a name ending in ".gz"; the packed
// read must give the same date, miles and seconds as the plain one.
TEST(Gzip, EveryFormatReadsTheSamePacked) {
    // Fixing the zone to UTC makes a 06:30Z start fall on 05/03/2024 on any machine.
    MachineZone zone("UTC");
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"a.gpx",
         "<gpx><trk><trkseg><trkpt lat=\"0\" lon=\"0\"><time>2024-05-03T06:30:00Z</time></trkpt>"
         "<trkpt lat=\"0.05\" lon=\"0\"><time>2024-05-03T06:55:00Z</time></trkpt></trkseg></trk></gpx>"},
        {"a.tcx",
         "<TrainingCenterDatabase><Activities><Activity Sport=\"Running\"><Id>2024-05-03T06:30:00Z</Id>"
         "<Lap><TotalTimeSeconds>1500</TotalTimeSeconds><DistanceMeters>5000</DistanceMeters></Lap>"
         "</Activity></Activities></TrainingCenterDatabase>"},
        {"a.fit", FitFile()},
        {"a.csv", "date,miles,seconds\n2024-05-03,3.1,1500\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const SourceRuns plain = Read(c.bytes, c.name);
        const SourceRuns packed = Read(Gzipped(c.bytes), std::string(c.name) + ".gz");
        ASSERT_EQ(plain.read.Reason(), "");
        ASSERT_EQ(packed.read.Reason(), "");
        ASSERT_EQ(Outcomes(plain), std::vector<std::string>{"ok"});
        ASSERT_EQ(Outcomes(packed), std::vector<std::string>{"ok"});
        EXPECT_EQ(packed.items[0].run.date, "05/03/2024");
        EXPECT_EQ(packed.items[0].run.miles, plain.items[0].run.miles);
        EXPECT_EQ(packed.items[0].run.seconds, plain.items[0].run.seconds);
    }
}

TEST(Gzip, MembersFollowOneAnother) {
    // Two gzip members back to back, then eight zero bytes: Gunzip must join the members' contents
    // and accept the zeros after them, within a limit well above the 12 bytes produced.
    const std::string bytes = Gzipped("first ") + Gzipped("second") + std::string(8, '\0');
    const Result<std::string> out =
        Gunzip(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), 100);
    ASSERT_TRUE(out) << out.Reason();
    EXPECT_EQ(*out, "first second");
}

TEST(Gzip, DamagedOrOversizedDataFails) {
    const std::string packed = Gzipped(std::string(100000, 'a'));
    std::string flipped = packed;
    // A gzip trailer is the CRC-32 followed by the unpacked length, four bytes each, so size - 6
    // falls inside the CRC and leaves the length intact.
    flipped[packed.size() - 6] = static_cast<char>(flipped[packed.size() - 6] ^ 0xFF);  // the CRC-32
    // The 100000 limit equals the unpacked size exactly, so only the last case, at 99999, is over
    // the limit.
    const struct {
        const char* what;
        std::string bytes;
        std::size_t limit;
        const char* failure;
    } cases[] = {
        {"cut", packed.substr(0, packed.size() / 2), 100000, "cut short"},
        {"wrong check", flipped, 100000, "the gzip data is damaged"},
        {"junk after", packed + "junk", 100000, "the gzip data is damaged"},
        {"one byte too large", packed, 99999, "too large"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Result<std::string> out =
            Gunzip(reinterpret_cast<const std::uint8_t*>(c.bytes.data()), c.bytes.size(), c.limit);
        EXPECT_FALSE(out);
        EXPECT_EQ(out.Reason(), c.failure);
    }
}

}  // namespace
