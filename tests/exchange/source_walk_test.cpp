// Walking sources: a folder's activity files in name order, hidden entries skipped, other
// files counted; .zip archives with archives and folders inside; hostile archives failing
// only the entry or the archive they spoil.
#include "exchange/readers/source_walk.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>

#include "exchange/readers/zip_archive.h"
#include "tests/exchange/exchange_support.h"
#include "tests/exchange/zip_support.h"
#include "tests/support/scratch_folder.h"

namespace {

// What the walk gave: each file's name, and after " -> " why it fails or what it holds.
std::vector<std::string> Walked(SourceWalk& walk, std::size_t limit = SOURCE_SIZE_LIMIT) {
    std::vector<std::string> lines;
    SourceFile file;
    while (walk.Next(file)) {
        std::string bytes;
        const std::string failure = LoadSourceFile(file, bytes, limit).Reason();
        lines.push_back(file.name + " -> " + (failure.empty() ? bytes : "fails: " + failure));
        EXPECT_TRUE(failure.empty() || bytes.empty()) << file.name;
    }
    EXPECT_TRUE(walk.Listed());
    EXPECT_EQ(walk.Found(), lines.size());
    return lines;
}

std::vector<std::string> WalkedArchive(const std::string& zip, std::size_t limit = SOURCE_SIZE_LIMIT) {
    SourceWalk walk = SourceWalk::OfArchive(zip, "a.zip", limit);
    return Walked(walk, limit);
}

// Sets the unpacked size the archive declares for the member called name, in its local
// header and in the central directory, leaving its packed bytes as they are.
std::string DeclaringSize(std::string zip, const std::string& name, std::uint32_t size) {
    const auto put = [&](std::size_t at) {
        for (int i = 0; i < 4; ++i) zip[at + i] = static_cast<char>(size >> (8 * i));
    };
    for (std::size_t at = zip.find("PK\3\4"); at != std::string::npos; at = zip.find("PK\3\4", at + 4))
        if (zip.compare(at + 30, name.size(), name) == 0) put(at + 22);
    for (std::size_t at = zip.find("PK\1\2"); at != std::string::npos; at = zip.find("PK\1\2", at + 4))
        if (zip.compare(at + 46, name.size(), name) == 0) put(at + 24);
    return zip;
}

TEST(SourceWalk, ActivityFileNames) {
    // JSON and XML files may hold runs of a shape Footlog does not read: they are read, to
    // be named.
    for (const char* name :
         {"a.fit", "A.FIT", "b.gpx.gz", "c.TCX.GZ", "d.csv", "2019/e.Gpx", "a.json.gz", "f.XML", "g.json"})
        EXPECT_TRUE(IsActivityFileName(name)) << name;
    for (const char* name :
         {"a.fit.zip", "photo.jpg", "fit", ".gz", "a.gz", "a.fitx", "a.jsonl", "a.txt", ""})
        EXPECT_FALSE(IsActivityFileName(name)) << name;
}

TEST(SourceWalk, AFolderInNameOrderWithHiddenSkippedOthersCountedAndLinksFollowedOnceInside) {
    ScratchFolder scratch;
    namespace fs = std::filesystem;
    const std::string root = scratch / "watch";
    for (const char* folder : {"watch/a", "watch/.trash", "elsewhere"})
        fs::create_directories(scratch / folder);
    for (const char* name :
         {"watch/b.gpx", "watch/a-1.tcx", "watch/C.FIT", "watch/a/z.fit.gz", "watch/.x.fit",
          "watch/.trash/y.fit", "watch/photo.jpg", "watch/a/notes.txt", "elsewhere/o.fit"})
        WriteWhole(scratch / name, name);
    WriteWhole(scratch / "watch/pack.zip", MakeZip({{"1.fit", "in the pack"}, {"readme.json", "{}"}}));
    // A link back up the tree, one to a folder outside it, and a pipe that looks like a
    // FIT file: none of them may hang the walk.
    fs::create_directory_symlink("..", scratch / "watch/a/up");
    fs::create_directory_symlink("../elsewhere", scratch / "watch/there");
    ASSERT_EQ(mkfifo((scratch / "watch/pipe.fit").c_str(), 0600), 0);

    SourceWalk walk({root + "/"});
    EXPECT_EQ(Walked(walk), (std::vector<std::string>{
                                root + "/C.FIT -> watch/C.FIT",
                                root + "/a/z.fit.gz -> watch/a/z.fit.gz",
                                root + "/a-1.tcx -> watch/a-1.tcx",
                                root + "/b.gpx -> watch/b.gpx",
                                root + "/pack.zip/1.fit -> in the pack",
                                root + "/pack.zip/readme.json -> {}",
                            }));
    // notes.txt, photo.jpg, the pipe and the link out of the folder.
    EXPECT_EQ(walk.PassedOver(), 4u);
}

TEST(SourceWalk, NamedSourcesAreTakenWhateverTheirNames) {
    ScratchFolder scratch;
    WriteWhole(scratch / "runs.txt", "text");
    WriteWhole(scratch / "b.fit", "fit");
    WriteWhole(scratch / "fake.zip", "this is no archive");
    WriteWhole(scratch / "cut.zip",
               MakeZip({{"a.fit", std::string(1000, 'a'), ZIP_CM_STORE}}).substr(0, 600));
    SourceWalk walk({scratch / "runs.txt", scratch / "missing.gpx", scratch / "fake.zip", scratch / "cut.zip",
                     scratch / "b.fit"});
    std::vector<bool> named;
    SourceFile file;
    while (walk.Next(file)) named.push_back(file.named);
    EXPECT_EQ(named, (std::vector<bool>{true, true, true, true, true}));

    SourceWalk again({scratch / "runs.txt", scratch / "missing.gpx", scratch / "fake.zip",
                      scratch / "cut.zip", scratch / "b.fit"});
    EXPECT_EQ(Walked(again),
              (std::vector<std::string>{
                  scratch / "runs.txt -> text",
                  // The system's own text, in the desktop's language.
                  scratch / ("missing.gpx -> fails: cannot be opened: " + std::string(std::strerror(ENOENT))),
                  scratch / "fake.zip -> fails: not a zip archive",
                  scratch / "cut.zip -> fails: the archive is damaged or cut short",
                  scratch / "b.fit -> fit",
              }));
}

// A file on disk is read whole at every size around the pieces it is read in and up to the
// limit, found in a folder or named; a byte past the limit makes it too large.
TEST(SourceWalk, FilesOnDiskAreReadWholeAtEverySizeUpToTheLimit) {
    constexpr std::size_t LIMIT = 200000;
    const struct {
        std::size_t size;
        bool tooLarge;
    } cases[] = {{0, false},     {1, false},      {65535, false}, {65536, false},
                 {65537, false}, {131072, false}, {LIMIT, false}, {LIMIT + 1, true}};
    ScratchFolder scratch;
    std::filesystem::create_directories(scratch / "runs");
    for (const auto& c : cases) {
        std::string bytes(c.size, '\0');
        for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>('a' + i * 7 % 26);
        WriteWhole(scratch / ("runs/" + std::to_string(c.size) + ".fit"), bytes);
        const std::string expected = c.tooLarge ? "fails: too large" : bytes;
        SourceWalk folder({scratch / "runs"}, LIMIT),
            named({scratch / ("runs/" + std::to_string(c.size) + ".fit")}, LIMIT);
        for (SourceWalk* walk : {&folder, &named}) {
            SCOPED_TRACE(std::to_string(c.size) + (walk == &folder ? " in a folder" : " named"));
            const std::vector<std::string> lines = Walked(*walk, LIMIT);
            ASSERT_EQ(lines.size(), 1u);
            const std::string& line = lines.back();
            EXPECT_TRUE(line.ends_with(" -> " + expected)) << line.substr(0, 200);
        }
        std::filesystem::remove(scratch / ("runs/" + std::to_string(c.size) + ".fit"));
    }
}

TEST(SourceWalk, AnArchiveInNameOrderWithArchivesInside) {
    const std::string inner =
        MakeZip({{"b.gpx", "inner b"}, {"deeper/c.zip", MakeZip({{"d.tcx", "deepest"}})}});
    const std::string zip = MakeZip({
        {"2019/run.fit.gz", Gzipped("packed"), ZIP_CM_STORE},
        {"2019/", ""},  // a folder's own entry
        {"2019-notes.txt", "passed over"},
        {"2019-a.fit", "beside"},
        {"inner.zip", inner},
        {"a.csv", "date", ZIP_CM_BZIP2},
        {"__MACOSX/2019/._run.fit.gz", "resource fork"},
        {"photos/p.jpg", "passed over"},
    });
    SourceWalk walk = SourceWalk::OfArchive(zip, "export.zip");
    // The separator sorts first, so 2019/ comes before 2019-a.fit, as unpacked it would.
    EXPECT_EQ(Walked(walk), (std::vector<std::string>{
                                "export.zip/2019/run.fit.gz -> " + Gzipped("packed"),
                                "export.zip/2019-a.fit -> beside",
                                "export.zip/a.csv -> date",
                                "export.zip/inner.zip/b.gpx -> inner b",
                                "export.zip/inner.zip/deeper/c.zip/d.tcx -> deepest",
                            }));
    EXPECT_EQ(walk.PassedOver(), 2u);
}

TEST(SourceWalk, ArchivesNestedTooDeepFailOnlyThemselves) {
    std::string zip = MakeZip({{"4.fit", "four"}});
    for (int level = 3; level >= 1; --level)
        zip = MakeZip({{std::to_string(level) + ".fit", "level"}, {"z.zip", zip}});
    EXPECT_EQ(WalkedArchive(zip), (std::vector<std::string>{
                                      "a.zip/1.fit -> level",
                                      "a.zip/z.zip/2.fit -> level",
                                      "a.zip/z.zip/z.zip/3.fit -> level",
                                      "a.zip/z.zip/z.zip/z.zip -> fails: archives nested too deep",
                                  }));
}

TEST(SourceWalk, EntriesNamedOutsideTheArchiveFailAndAreNeverMistakenForInsideOnes) {
    // Written under stand-in names of the same length, then renamed in the archive's bytes.
    const std::vector<std::pair<std::string, std::string>> names = {
        {"good.fit", "good.fit"},
        {"XX/XX/etc/evil.fit", "../../etc/evil.fit"},
        {"Xabs/evil.gpx", "/abs/evil.gpx"},
        {"X-\\win\\evil.tcx", "C:\\win\\evil.tcx"},
        // Drive-relative: the current folder of drive C, wherever that is.
        {"X-run.gpx", "C:run.gpx"},
        {"ok/XX/XX/x.fit", "ok/../../x.fit"},
        {"XX\\y.csv", "..\\y.csv"},
        {"XX/notes.txt", "../notes.txt"},
        {"line-break.fit", "line\nbreak.fit"},
    };
    std::vector<ZipMember> members;
    for (const auto& [standIn, name] : names) members.push_back({standIn, "bytes of " + name, ZIP_CM_STORE});
    std::string zip = MakeZip(members);
    for (const auto& [standIn, name] : names) zip = Patched(zip, standIn, name);
    EXPECT_EQ(WalkedArchive(zip), (std::vector<std::string>{
                                      "a.zip//abs/evil.gpx -> fails: named outside its archive",
                                      "a.zip/../../etc/evil.fit -> fails: named outside its archive",
                                      "a.zip/..\\y.csv -> fails: named outside its archive",
                                      "a.zip/C:\\win\\evil.tcx -> fails: named outside its archive",
                                      "a.zip/C:run.gpx -> fails: named outside its archive",
                                      "a.zip/good.fit -> bytes of good.fit",
                                      "a.zip/line?break.fit -> bytes of line\nbreak.fit",
                                      "a.zip/ok/../../x.fit -> fails: named outside its archive",
                                  }));
}

TEST(SourceWalk, BombsAndDamageFailOnlyTheirEntries) {
    constexpr std::size_t LIMIT = 1 << 20;
    std::string zip = MakeZip({
        {"1-big.fit", std::string(LIMIT + 1, '\0')},   // says it is too large: not unpacked
        {"2-lies.fit", std::string(2 * LIMIT, '\0')},  // says it is small, is not
        {"3-fits.fit", std::string(LIMIT, 'x')},       // exactly the limit
        {"4-damaged.fit", std::string(5000, 'y'), ZIP_CM_STORE},
        {"5-after.fit", "after"},
    });
    zip = DeclaringSize(zip, "2-lies.fit", 100);
    zip = Patched(zip, std::string(100, 'y'), std::string(100, 'z'));  // the CRC no longer holds
    const std::vector<std::string> lines = WalkedArchive(zip, LIMIT);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], "a.zip/1-big.fit -> fails: too large");
    EXPECT_EQ(lines[1], "a.zip/2-lies.fit -> fails: the archive is damaged");
    EXPECT_EQ(lines[2], "a.zip/3-fits.fit -> " + std::string(LIMIT, 'x'));
    EXPECT_EQ(lines[3], "a.zip/4-damaged.fit -> fails: the archive is damaged");
    EXPECT_EQ(lines[4], "a.zip/5-after.fit -> after");
}

TEST(SourceWalk, EntriesSayingTheyHoldFarMoreThanTheArchiveCouldFailPastTheLimit) {
    // bzip2 packs runs of zeros far tighter than deflate ever packs anything: an archive of
    // these says it unpacks to thousands of times its size, as a bomb does.
    constexpr std::size_t LIMIT = 1 << 20;
    std::vector<ZipMember> members;
    for (int i = 0; i < 8; ++i)
        members.push_back({std::to_string(i) + ".fit", std::string(LIMIT / 2, '\0'), ZIP_CM_BZIP2});
    const std::string zip = MakeZip(members);
    ASSERT_LT(zip.size() * 1100, 3 * LIMIT);  // room for a few entries only
    const std::vector<std::string> lines = WalkedArchive(zip, LIMIT);
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[0], "a.zip/0.fit -> " + std::string(LIMIT / 2, '\0'));
    EXPECT_EQ(lines[1], "a.zip/1.fit -> " + std::string(LIMIT / 2, '\0'));
    EXPECT_EQ(lines[7], "a.zip/7.fit -> fails: unpacks to far more than its archive can hold");
}

// A list read as a stream is held to the archive's size as any entry, whatever it declares.
TEST(SourceWalk, AStreamedListSayingItHoldsFarMoreThanTheArchiveCouldFails) {
    const std::string zip =
        DeclaringSize(MakeZip({{"export.xml", "<HealthData/>"}}), "export.xml", 0xFFFFFFF0u);
    EXPECT_EQ(
        WalkedArchive(zip),
        std::vector<std::string>{"a.zip/export.xml -> fails: unpacks to far more than its archive can hold"});
}

// An entry's name of kilobytes is shown by its beginning and its end, whole characters only.
TEST(SourceWalk, ALongNameIsShownShortened) {
    std::string name = "routes/";
    for (int i = 0; i < 3000; ++i) name += "\xC3\xA9";  // é
    name += "-last.gpx";
    const std::vector<std::string> lines = WalkedArchive(MakeZip({{name, "x"}}));
    ASSERT_EQ(lines.size(), 1u);
    const std::string shown = lines[0].substr(0, lines[0].size() - std::string(" -> x").size());
    EXPECT_LE(shown.size(), std::string("a.zip/").size() + 240);
    EXPECT_TRUE(shown.starts_with("a.zip/routes/\xC3\xA9")) << shown;
    EXPECT_TRUE(shown.ends_with("\xC3\xA9-last.gpx")) << shown;
    const std::size_t dots = shown.find("...");
    ASSERT_NE(dots, std::string::npos);
    // Whole characters on both sides of the cut.
    EXPECT_EQ((shown.size() - std::string("-last.gpx").size() - dots - 3) % 2, 0u);
    EXPECT_EQ((dots - std::string("a.zip/routes/").size()) % 2, 0u);
}

TEST(SourceWalk, AnArchiveReadFromSeveralThreadsAtOnce) {
    ScratchFolder scratch;
    std::vector<ZipMember> members;
    for (int i = 0; i < 64; ++i)
        members.push_back(
            {std::to_string(100 + i) + ".gpx", std::string(20000 + i, static_cast<char>('a' + i % 26))});
    WriteWhole(scratch / "many.zip", MakeZip(members));
    SourceWalk walk({scratch / "many.zip"});
    std::vector<SourceFile> files(64);
    for (SourceFile& file : files) ASSERT_TRUE(walk.Next(file));
    std::vector<std::string> bytes(64), failures(64);
    std::vector<std::thread> readers;
    for (int t = 0; t < 4; ++t)
        readers.emplace_back([&, t] {
            for (int i = t; i < 64; i += 4) failures[i] = LoadSourceFile(files[i], bytes[i]).Reason();
        });
    for (std::thread& reader : readers) reader.join();
    for (int i = 0; i < 64; ++i) {
        EXPECT_EQ(failures[i], "");
        EXPECT_EQ(bytes[i], std::string(20000 + i, static_cast<char>('a' + i % 26))) << i;
    }
}

}  // namespace

namespace {

// An entry refused as too large spends nothing of what its archive may unpack to: the good
// entries after it are read.
TEST(SourceWalk, AnEntryTooLargeAheadOfGoodOnesCostsThemNothing) {
    std::string zip =
        MakeZip({{"0-huge.gpx", "<gpx/>"}, {"1.gpx", "<gpx>1</gpx>"}, {"2.gpx", "<gpx>2</gpx>"}});
    zip = DeclaringSize(zip, "0-huge.gpx", 0x7FFFFFF0);
    const std::vector<std::string> lines = WalkedArchive(zip);
    EXPECT_EQ(lines,
              (std::vector<std::string>{"a.zip/0-huge.gpx -> fails: too large", "a.zip/1.gpx -> <gpx>1</gpx>",
                                        "a.zip/2.gpx -> <gpx>2</gpx>"}));
}

// An entry whose name says it is UTF-8 and is not fails alone, named by its place.
TEST(SourceWalk, AnEntryWhoseNameCannotBeReadFailsAlone) {
    std::string zip =
        MakeZip({{"a.gpx", "<gpx>a</gpx>"}, {"bxxb.gpx", "<gpx>b</gpx>"}, {"c.gpx", "<gpx>c</gpx>"}});
    zip = Patched(zip, "bxxb",
                  "b\xFF\xFE"
                  "b");
    // The flag that says the names are UTF-8, in every header.
    for (std::size_t at = zip.find("PK\3\4"); at != std::string::npos; at = zip.find("PK\3\4", at + 4))
        zip[at + 7] = static_cast<char>(zip[at + 7] | 0x08);
    for (std::size_t at = zip.find("PK\1\2"); at != std::string::npos; at = zip.find("PK\1\2", at + 4))
        zip[at + 9] = static_cast<char>(zip[at + 9] | 0x08);
    const std::vector<std::string> lines = WalkedArchive(zip);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "a.zip, entry 2 -> fails: name is not UTF-8");
    EXPECT_EQ(lines[1], "a.zip/a.gpx -> <gpx>a</gpx>");
    EXPECT_EQ(lines[2], "a.zip/c.gpx -> <gpx>c</gpx>");
}

// A link out of the folder named is passed over, however far it leads; one inside is followed.
TEST(SourceWalk, LinksLeadingOutOfTheFolderArePassedOver) {
    ScratchFolder scratch;
    std::filesystem::create_directories(scratch / "runs/inner");
    WriteWhole(scratch / "runs/inner/a.gpx", "<gpx/>");
    WriteWhole(scratch / "outside.gpx", "<gpx/>");
    std::filesystem::create_directory_symlink("/", scratch / "runs/root");
    std::filesystem::create_symlink(scratch / "outside.gpx", scratch / "runs/out.gpx");
    std::filesystem::create_directory_symlink(scratch / "runs/inner", scratch / "runs/same");
    // A sibling whose name begins with the folder's is outside it all the same.
    std::filesystem::create_directories(scratch / "runs-old");
    WriteWhole(scratch / "runs-old/b.gpx", "<gpx/>");
    std::filesystem::create_directory_symlink("../runs-old", scratch / "runs/old");
    SourceWalk walk({scratch / "runs"});
    const std::vector<std::string> lines = Walked(walk);
    EXPECT_EQ(lines, std::vector<std::string>{scratch / "runs/inner/a.gpx -> <gpx/>"});
    EXPECT_EQ(walk.PassedOver(), 3u);
}

// The entries of a bomb that are no activity files are refused from their first bytes.
TEST(SourceWalk, AnEntryThatIsNoActivityFileIsRefusedFromItsHead) {
    const std::string zip = MakeZip({{"zeros.gpx", std::string(1 << 20, '\0')},
                                     {"other.tcx", "<kml>" + std::string(1 << 20, ' ') + "</kml>"},
                                     {"packed.gpx.gz", Gzipped(std::string(16 << 20, '\0')), ZIP_CM_STORE},
                                     {"run.gpx", "<gpx>" + std::string(1 << 20, ' ') + "</gpx>"}});
    SourceWalk walk = SourceWalk::OfArchive(zip, "a.zip");
    std::vector<std::string> lines;
    SourceFile file;
    while (walk.Next(file)) lines.push_back(file.name + ": " + SniffSourceFile(file).Reason());
    EXPECT_EQ(lines, (std::vector<std::string>{"a.zip/other.tcx: not a format Footlog reads",
                                               "a.zip/packed.gpx.gz: not XML",
                                               "a.zip/run.gpx: ", "a.zip/zeros.gpx: not XML"}));
}

}  // namespace
