// Which files are activity files: content decides, the name only for CSV.
#include "exchange/readers/source.h"

#include <gtest/gtest.h>

#include "tests/exchange/exchange_support.h"
#include "tests/exchange/fit_encoder.h"

namespace {

TEST(Source, ActivityFilesAreKnownByTheirContent) {
    const struct {
        std::string head;
        const char* name;
        bool activity;
    } cases[] = {
        {"<?xml version=\"1.0\"?>\n<!-- from a watch -->\n<gpx version=\"1.1\">", "a.xml", true},
        {"\xEF\xBB\xBF<TrainingCenterDatabase xmlns=\"x\">", "export", true},
        {"<!DOCTYPE x><g:gpx xmlns:g=\"y\">", "a", true},
        {"<kml>", "a.gpx", false},
        // Apple's list by its name and its root together: a track's name says it is no list.
        {"<HealthData locale=\"en_US\">", "export.xml", true},
        {"<HealthData locale=\"en_US\">", "run.gpx", false},
        {Gzipped("anything"), "a.bin", true},
        {fit::Encoder().Bytes(), "watch.dat", true},
        {"date,miles,seconds\n", "runs.CSV", true},
        {"date,miles,seconds\n", "runs.txt", false},
        {std::string("FLG100\x01\x00\x01\x00\x00\x00", 12), "runs.flg", false},
        {"<?xml never closed", "a.gpx", false},
        {"", "a.gpx", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LooksLikeActivityFile(reinterpret_cast<const std::uint8_t*>(c.head.data()), c.head.size(),
                                        c.name),
                  c.activity);
    }
}

}  // namespace
