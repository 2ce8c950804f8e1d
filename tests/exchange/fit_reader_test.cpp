// The FIT reader: sessions become activities; developer fields, compressed timestamps,
// both byte orders and chained files read; CRCs and cut-short files refuse the file.
#include "exchange/readers/fit_reader.h"

#include <gtest/gtest.h>

#include "tests/exchange/exchange_support.h"
#include "tests/exchange/fit_encoder.h"

namespace {

using fit::Encoder;
using fit::FitTime;

const std::int64_t START = Utc(2024, 5, 3, 6, 30, 0);
constexpr std::uint64_t NONE32 = 0xFFFFFFFF;

ActivityFile ReadFit(const std::string& bytes) {
    return Gather([&](const ActivitySink& take) {
        return ReadFitActivities(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), take);
    });
}

// A watch's file: records with developer fields (one with a compressed timestamp), two
// running sessions, and the activity message with the local time two hours ahead.
std::string TwoSessions(bool bigEndian) {
    Encoder e;
    e.Define(0, fit::FILE_ID, {{0, 1, fit::ENUM}}, bigEndian).Data(0, {4});
    e.Define(1, fit::RECORD, fit::RecordFields(), bigEndian, {2, 5});
    e.Data(1, {FitTime(START), 120}).Compressed(1, static_cast<std::uint8_t>(FitTime(START) + 3), {0, 121});
    e.Define(2, fit::SESSION, fit::SessionFields(), bigEndian);
    e.Data(2, {FitTime(START), 1, 1500000, 500000, FitTime(START + 1500)});
    e.Data(2, {FitTime(START + 3600), 0, 3000400, 1000000, FitTime(START + 6600)});
    e.Define(3, fit::ACTIVITY, fit::ActivityFields(), bigEndian);
    e.Data(3, {FitTime(START + 6600), FitTime(START + 6600 + 7200)});
    return e.Bytes();
}

TEST(FitReader, SessionsOfEitherByteOrderBecomeActivities) {
    for (bool bigEndian : {false, true}) {
        SCOPED_TRACE(bigEndian ? "big-endian" : "little-endian");
        const ActivityFile file = ReadFit(TwoSessions(bigEndian));
        ASSERT_EQ(file.failure, "");
        ASSERT_EQ(file.activities.size(), 2u);
        const Activity& first = file.activities[0];
        EXPECT_TRUE(first.hasStart);
        EXPECT_EQ(first.start, START);
        EXPECT_DOUBLE_EQ(first.metres, 5000);
        EXPECT_DOUBLE_EQ(first.seconds, 1500);
        EXPECT_EQ(first.sport, "running");
        EXPECT_TRUE(first.isRun);
        EXPECT_TRUE(first.hasOffset);
        EXPECT_EQ(first.offset, 7200);
        const Activity& second = file.activities[1];
        EXPECT_EQ(second.start, START + 3600);
        EXPECT_DOUBLE_EQ(second.metres, 10000);
        EXPECT_DOUBLE_EQ(second.seconds, 3000.4);
        EXPECT_EQ(second.sport, "generic");
        EXPECT_TRUE(second.isRun);
    }
}

TEST(FitReader, SessionsBecomeRunsWithTheirSkips) {
    Encoder e;
    e.Define(0, fit::SESSION, fit::SessionFields());
    e.Data(0, {FitTime(START), 1, 1500000, 500000});
    e.Data(0, {FitTime(START), 2, 3600000, 3000000});
    e.Data(0, {FitTime(START), 1, 0, 500000});
    e.Data(0, {FitTime(START), 1, 1500000, NONE32});
    MachineZone zone("UTC");
    const SourceRuns runs = Read(e.Bytes(), "watch.fit");
    EXPECT_EQ(runs.read.Reason(), "");
    EXPECT_EQ(Outcomes(runs),
              (std::vector<std::string>{"ok", "not a run (cycling)", "no time", "no distance"}));
    const RunRecord& run = runs.items[0].run;
    EXPECT_EQ(run.date, "05/03/2024");
    EXPECT_EQ(run.miles, 3.10685587f);  // 5000 / 1609.344
    EXPECT_EQ(run.seconds, 1500);
    EXPECT_EQ(run.kind, 0);
    EXPECT_EQ(run.notes, "");
}

// A session without a usable start_time takes the first absolute time of its records;
// a compressed timestamp counts from the last full one, rolling over its low five bits.
TEST(FitReader, AStartTimeThatIsNoDateTakesTheFirstRecord) {
    // The last full timestamp ends in 30 (binary 11110); the offset 2 rolls over to +4.
    const std::uint32_t base = (FitTime(START) & ~0x1Fu) + 30;
    for (std::uint64_t start : {NONE32, std::uint64_t{1234}}) {
        SCOPED_TRACE(start);
        Encoder e;
        e.Define(0, 23, {{253, 4, fit::UINT32}}).Data(0, {base});  // device_info, before any record
        e.Define(1, fit::RECORD, fit::RecordFields()).Compressed(1, 2, {0, 100});
        e.Define(2, fit::SESSION, fit::SessionFields()).Data(2, {start, 1, 60000, 20000});
        const ActivityFile file = ReadFit(e.Bytes());
        ASSERT_EQ(file.activities.size(), 1u);
        EXPECT_TRUE(file.activities[0].hasStart);
        EXPECT_EQ(file.activities[0].start, fit::EPOCH + base + 4);
    }
}

// Each compressed timestamp counts from the one before it, whatever message it came with.
TEST(FitReader, EachCompressedTimestampCountsFromTheOneBefore) {
    // The full timestamp ends in 30 (binary 11110). An event's offset 2 rolls over to
    // base + 4, which ends in 2; the record's offset 1 then rolls over again: base + 35.
    const std::uint32_t base = (FitTime(START) & ~0x1Fu) + 30;
    Encoder e;
    e.Define(0, 23, {{253, 4, fit::UINT32}}).Data(0, {base});    // device_info
    e.Define(1, 21, {{0, 1, fit::ENUM}}).Compressed(1, 2, {0});  // an event
    e.Define(2, fit::RECORD, {{3, 1, 0x02}}).Compressed(2, 1, {100});
    e.Define(3, fit::SESSION, fit::SessionFields()).Data(3, {NONE32, 1, 60000, 20000});
    const ActivityFile file = ReadFit(e.Bytes());
    ASSERT_EQ(file.activities.size(), 1u);
    EXPECT_EQ(file.activities[0].start, fit::EPOCH + base + 35);
}

// Each record of a run of them, however many, moves the last timestamp and distance on: a
// compressed timestamp after them counts from the last record's, and a session with no
// distance of its own takes the last one a record gave (one with none gives none).
TEST(FitReader, EveryRecordOfARunMovesTheTimeAndDistanceOn) {
    const std::uint32_t base = FitTime(START) & ~0x1Fu;
    const std::uint64_t lat = 0x22000000, lon = 0x08000000;
    Encoder e;
    e.Define(0, fit::RECORD, {{253, 4, fit::UINT32}, {0, 4, 0x85}, {1, 4, 0x85}, {5, 4, fit::UINT32}});
    for (std::uint32_t i = 0; i < 6; ++i) e.Data(0, {base + 40 * i, lat, lon, 1000 * i});
    e.Data(0, {NONE32, lat, lon, NONE32});
    // The last full time ends in 8 (binary 01000): the offset 12 adds 4 to it.
    e.Define(1, fit::ACTIVITY, fit::ActivityFields()).Compressed(1, 12, {0, base + 200 + 4 + 3600});
    e.Define(2, fit::SESSION, fit::SessionFields()).Data(2, {FitTime(START), 1, 60000, NONE32});
    const ActivityFile file = ReadFit(e.Bytes());
    ASSERT_EQ(file.activities.size(), 1u);
    EXPECT_TRUE(file.activities[0].hasOffset);
    EXPECT_EQ(file.activities[0].offset, 3600);
    EXPECT_EQ(file.activities[0].metres, 50.0);
}

// A session written before any record of the file (or after another session took the
// records before it) has none of its own: the file's first record stands in, wherever it
// lies in the file.
TEST(FitReader, ASessionWithNoRecordsOfItsOwnTakesTheFilesFirst) {
    Encoder e;
    e.Define(0, fit::SESSION, fit::SessionFields()).Data(0, {NONE32, 1, 60000, 20000});
    e.Define(1, fit::RECORD, fit::RecordFields())
        .Data(1, {FitTime(START + 60), 100})
        .Data(1, {FitTime(START + 61), 101});
    e.Data(0, {FitTime(START + 3600), 1, 60000, 20000}).Data(0, {NONE32, 1, 60000, 20000});
    const ActivityFile file = ReadFit(e.Bytes());
    ASSERT_EQ(file.activities.size(), 3u);
    EXPECT_EQ(file.activities[0].start, START + 60);
    EXPECT_EQ(file.activities[1].start, START + 3600);
    EXPECT_EQ(file.activities[2].start, START + 60);
}

// The device's zone is the activity message's local_timestamp less its timestamp, when
// that timestamp is absolute and the two lie within a day of each other.
TEST(FitReader, TheDevicesZoneFromItsLocalTime) {
    const std::uint32_t at = FitTime(START + 1500);
    const struct {
        const char* what;
        std::uint32_t timestamp, local;
        bool hasOffset;
        std::int32_t offset;
    } cases[] = {
        {"two hours ahead", at, at + 7200, true, 7200},
        {"five and a half hours behind", at, at - 19800, true, -19800},
        {"a day ahead", at, at + 86400, true, 86400},
        {"a day behind", at, at - 86400, true, -86400},
        {"a day and a second ahead", at, at + 86401, false, 0},
        {"25 hours behind", at, at - 90000, false, 0},
        {"a relative timestamp", 5000, 5000 + 3600, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Encoder e;
        e.Define(0, fit::SESSION, fit::SessionFields()).Data(0, {FitTime(START), 1, 1500000, 500000});
        e.Define(1, fit::ACTIVITY, fit::ActivityFields()).Data(1, {c.timestamp, c.local});
        const ActivityFile file = ReadFit(e.Bytes());
        ASSERT_EQ(file.activities.size(), 1u);
        EXPECT_EQ(file.activities[0].hasOffset, c.hasOffset);
        if (c.hasOffset) {
            EXPECT_EQ(file.activities[0].offset, c.offset);
        }
    }
}

TEST(FitReader, ASessionWithoutAnyAbsoluteTimeHasNoStart) {
    Encoder e;
    e.Define(0, fit::RECORD, fit::RecordFields()).Data(0, {5000, 100});  // since power-on
    e.Define(1, fit::SESSION, fit::SessionFields()).Data(1, {NONE32, 1, 60000, 20000});
    const SourceRuns runs = Read(e.Bytes(), "x.fit");
    EXPECT_EQ(runs.read.Reason(), "");
    EXPECT_EQ(Outcomes(runs), std::vector<std::string>{"no start time"});
    EXPECT_EQ(runs.items[0].label, "activity 1");
}

TEST(FitReader, ChainedFilesEachKeepTheirOwnDefinitions) {
    Encoder e;
    e.Define(0, fit::SESSION, fit::SessionFields()).Data(0, {FitTime(START), 1, 1500000, 500000});
    e.Chain();
    // The second file uses local type 0 for another layout.
    e.Define(0, fit::SESSION, {{9, 4, fit::UINT32}, {8, 4, fit::UINT32}, {2, 4, fit::UINT32}});
    e.Data(0, {800000, 2400000, FitTime(START + 86400)});
    const ActivityFile file = ReadFit(e.Bytes());
    ASSERT_EQ(file.failure, "");
    ASSERT_EQ(file.activities.size(), 2u);
    EXPECT_DOUBLE_EQ(file.activities[1].metres, 8000);
    EXPECT_DOUBLE_EQ(file.activities[1].seconds, 2400);
    EXPECT_EQ(file.activities[1].start, START + 86400);
}

// The header's own CRC is checked when it has one: a header of 12 bytes has none, and a
// CRC of 0 says the writer did not compute it.
TEST(FitReader, TheHeadersCrc) {
    // The file's own CRC covers the header too: each changed file gets it anew.
    const auto withCrc = [](std::string bytes) {
        const std::uint16_t crc = FitCrc(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
        return bytes + static_cast<char>(crc & 0xFF) + static_cast<char>(crc >> 8);
    };
    const std::string good = TwoSessions(false);
    std::string body = good.substr(0, good.size() - 2);
    std::string noCrc = body;
    noCrc[12] = noCrc[13] = 0;
    std::string wrongCrc = body;
    wrongCrc[12] = static_cast<char>(wrongCrc[12] ^ 0x01);
    std::string shortHeader = body.substr(0, 12) + body.substr(14);
    shortHeader[0] = 12;
    const struct {
        const char* what;
        std::string bytes;
        const char* failure;
    } cases[] = {
        {"a CRC of 0", withCrc(noCrc), ""},
        {"a wrong CRC", withCrc(wrongCrc), "FIT CRC does not match"},
        {"a header of 12 bytes", withCrc(shortHeader), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ActivityFile file = ReadFit(c.bytes);
        EXPECT_EQ(file.failure, c.failure);
        EXPECT_EQ(file.activities.size(), c.failure[0] ? 0u : 2u);
    }
}

TEST(FitReader, DamagedFilesContributeNothing) {
    const std::string good = TwoSessions(false);
    std::string badCrc = good;
    badCrc[40] = static_cast<char>(badCrc[40] ^ 0x01);
    std::string badHeaderCrc = good;
    badHeaderCrc[3] = 0x09;  // the profile version, covered by the header CRC
    Encoder undefined;
    undefined.Define(0, fit::SESSION, fit::SessionFields()).Data(5, {});
    Encoder chainedBad;
    chainedBad.Define(0, fit::SESSION, fit::SessionFields()).Data(0, {FitTime(START), 1, 1500000, 500000});
    chainedBad.Chain();
    std::string secondBad = chainedBad.Define(0, fit::SESSION, fit::SessionFields()).Data(0, {}).Bytes();
    secondBad[secondBad.size() - 1] = static_cast<char>(secondBad[secondBad.size() - 1] ^ 0x40);
    const std::string noSession = Encoder().Define(0, fit::FILE_ID, {{0, 1, fit::ENUM}}).Data(0, {4}).Bytes();

    const struct {
        const char* name;
        std::string bytes;
        const char* failure;
    } cases[] = {
        {"a flipped bit", badCrc, "FIT CRC does not match"},
        {"a changed header", badHeaderCrc, "FIT CRC does not match"},
        {"cut in the data", good.substr(0, good.size() - 30), "cut short"},
        {"cut before its CRC", good.substr(0, good.size() - 1), "cut short"},
        {"cut in the header", good.substr(0, 10), "cut short"},
        {"a data message of no definition", undefined.Bytes(), "damaged FIT data"},
        {"a bad second file of a chain", secondBad, "FIT CRC does not match"},
        {"no session", noSession, "no activity"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ActivityFile file = ReadFit(c.bytes);
        EXPECT_EQ(file.failure, c.failure);
        EXPECT_TRUE(file.activities.empty());
    }
}

// Whatever the length a file is cut to, the reader reports a failure and reads nothing
// beyond the bytes it was given (the sanitizer build watches the reads).
TEST(FitReader, EveryCutOfAFileIsRefused) {
    const std::string good = TwoSessions(false);
    for (std::size_t length = 0; length < good.size(); ++length) {
        const std::string cut = good.substr(0, length);
        const ActivityFile file = ReadFit(cut);
        EXPECT_NE(file.failure, "") << length;
        EXPECT_TRUE(file.activities.empty()) << length;
    }
}

TEST(FitReader, CrcIsTheProtocolsCrc16) {
    // CRC-16 with the reflected polynomial 0xA001 (the check value of "123456789").
    const std::string text = "123456789";
    EXPECT_EQ(FitCrc(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), 0xBB3D);
    // Eight bytes and sixteen at a time give what a bit at a time gives, at every length and start.
    std::vector<std::uint8_t> bytes(300);
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 37 + (i >> 3));
    for (std::size_t start : {0, 1, 5}) {
        std::uint16_t bitwise = 0x1234;
        for (std::size_t length = 0; start + length <= bytes.size(); ++length) {
            ASSERT_EQ(FitCrc(bytes.data() + start, length, 0x1234), bitwise) << start << " " << length;
            if (start + length == bytes.size()) break;
            bitwise ^= bytes[start + length];
            for (int bit = 0; bit < 8; ++bit)
                bitwise = (bitwise & 1) ? (bitwise >> 1) ^ 0xA001 : bitwise >> 1;
        }
    }
}

// However many sessions a chain holds, each is handed on once, in order, with the facts of
// its own file (here the second file's zone): a few are kept from the first reading, many
// are handed on by a second one.
TEST(FitReader, EverySessionOfAChainIsHandedOnInOrderHoweverMany) {
    for (int perFile : {3, 40}) {
        SCOPED_TRACE(perFile);
        std::string chain;
        for (int file = 0; file < 2; ++file) {
            Encoder e;
            e.Define(0, fit::SESSION, fit::SessionFields());
            for (int i = 0; i < perFile; ++i) {
                const std::int64_t start = START + (file * perFile + i) * 3600;
                e.Data(0, {FitTime(start), 1, 500000,
                           static_cast<std::uint64_t>(file * perFile + i + 1) * 100000});
            }
            if (file == 1)
                e.Define(1, fit::ACTIVITY, fit::ActivityFields())
                    .Data(1, {FitTime(START), FitTime(START + 3600)});
            chain += e.Bytes();
        }
        const ActivityFile read = ReadFit(chain);
        ASSERT_EQ(read.failure, "");
        ASSERT_EQ(read.activities.size(), static_cast<std::size_t>(2 * perFile));
        for (int i = 0; i < 2 * perFile; ++i) {
            EXPECT_DOUBLE_EQ(read.activities[i].metres, (i + 1) * 1000.0);
            EXPECT_EQ(read.activities[i].start, START + i * 3600);
            EXPECT_EQ(read.activities[i].hasOffset, i >= perFile);
        }
        EXPECT_EQ(read.activities.back().offset, 3600);
    }
}

}  // namespace
