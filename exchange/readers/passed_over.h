// What the files an import passes over were, by kind, so that its report can say so: a
// runner's export holds hundreds of photos and the service's other lists beside the runs.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

struct PassedOverKinds {
    std::size_t photos = 0, videos = 0, lists = 0;
};

// Counts a file passed over by its name: a photo, a video, a list (.csv, .json, .xml) or
// another file, which is what the total says beyond these.
void CountPassedOver(PassedOverKinds& kinds, std::string_view name);

// "412 photos, 3 other lists, 2 other files" of total files passed over; "2 other files"
// when none is of a kind named.
std::string PassedOverText(const PassedOverKinds& kinds, std::size_t total);
