// A runner's ten-year archive, as a running service's "download your data" gives it, for the
// benchmarks of reading whole archives: 5,000 gzip'd activity files recorded once a second
// (60 % FIT, 30 % GPX, 10 % TCX; 5 % of the runs recorded twice, by a watch as FIT and by a
// phone as GPX), in a folder per year among a few files that are no activity files, and
// the same files in one .zip.
#pragma once

#include <string>
#include <vector>

struct TenYearArchive {
    std::string folder;  // the archive unpacked: folder/activities/YEAR/..., folder/profile/...
    std::string zip;     // the same files in one archive beside it
    // Every activity file of the folder, in the order a walk of it takes them.
    std::vector<std::string> activityFiles;
    int runs = 0;
    int otherFiles = 0;
    double unpackedBytes = 0;
};

// Writes the archive into the folder `in` (which must exist), on every core: `files`
// activity files over 2015 to 2024, every byte the same from one call to the next.
TenYearArchive WriteTenYearArchive(const std::string& in, int files = 5000);
