// The duplicate rule of an import: a run read twice, or one the table already has.
//
// Two runs are the same run when they are of one day, their times lie within a second of
// each other and their distances within a hundredth of a mile, each distance rounded to
// whole hundredths first, so that the margin does not depend on how a float rounds (5.00
// against 5.01 is the same as 1.00 against 1.01). When both come from activity files that
// record when they started, they must also have started within 10 minutes of each other: the
// same loop run in the morning and again in the evening is two runs. The table keeps no
// start time, so against it the first rule alone decides.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <unordered_map>
#include <vector>

struct RunKey {
    int date = 0;  // year * 10000 + month * 100 + day
    std::int32_t seconds = 0;
    std::int64_t hundredths = 0;  // the miles in whole hundredths
    bool hasStart = false;
    std::int64_t start = 0;  // seconds since 1970 UTC
};

// The key of a run; none for a distance that is not a number of miles (a foreign file's
// table may hold one), which is the same as no other run.
std::optional<RunKey> KeyOf(int date, float miles, std::int32_t seconds, bool hasStart = false,
                            std::int64_t start = 0);
bool SameRun(const RunKey& a, const RunKey& b);

// Runs to compare new ones with, each added and found in a few steps however many there are,
// and however many of them are alike: runs fall into buckets of one day, second and
// hundredth, and the same run lies in one of the nine buckets around a key. Each run carries
// a tag of the caller's, to tell where it came from.
//
// A bucket keeps no list of its runs that have no start: every one of them is the same as
// any key around it, so only their tags can tell them apart, and two different tags answer
// any question "is there one not tagged X". A million equal rows of a file cost a bucket
// two tags. The runs with a start are kept by start, and found by the ten minutes around
// the key's.
class RunIndex {
public:
    void Add(const RunKey& key, std::uint32_t tag);
    // Whether a run the same as key is in the index, other than those tagged except.
    bool Contains(const RunKey& key, std::optional<std::uint32_t> except = std::nullopt) const;
    std::size_t Size() const { return size_; }

private:
    struct Place {
        int date;
        std::int64_t seconds, hundredths;
        bool operator==(const Place&) const = default;
    };
    struct Hash {
        std::size_t operator()(const Place& p) const;
    };
    // Up to two different tags: enough to say whether one is not a given tag.
    struct Tags {
        std::uint32_t tag[2] = {0, 0};
        int count = 0;
        void Add(std::uint32_t t);
        bool AnyBut(std::optional<std::uint32_t> except) const;
    };
    struct Bucket {
        Tags plain;  // of the runs without a start
        Tags all;    // of every run, with a start or not
        std::multimap<std::int64_t, std::uint32_t> started;
    };

    std::unordered_map<Place, Bucket, Hash> buckets_;
    std::size_t size_ = 0;
};
