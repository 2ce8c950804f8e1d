// Naming the kinds of files passed over by their names' endings.
#include "exchange/readers/passed_over.h"

#include <algorithm>
#include <initializer_list>

#include "db/ascii.h"

namespace {

// True at the first ending that matches, ignoring case.
bool EndsWithAny(std::string_view name, std::initializer_list<std::string_view> endings) {
    for (std::string_view ending : endings)
        if (ascii::EndsWithIgnoringCase(name, ending)) return true;
    return false;
}

// Counted(1, "photo", "photos") gives "1 photo"; a count of 3 gives "3 photos".
std::string Counted(std::size_t count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

}  // namespace

// Photos are checked first, then videos, then lists, so a name counts in at most one kind; any
// other name counts nowhere and is left to the total.
void CountPassedOver(PassedOverKinds& kinds, std::string_view name) {
    if (EndsWithAny(name, {".jpg", ".jpeg", ".png", ".heic", ".heif", ".gif", ".webp", ".tif", ".tiff",
                           ".bmp", ".dng"}))
        ++kinds.photos;
    else if (EndsWithAny(name, {".mp4", ".mov", ".m4v", ".avi", ".3gp", ".webm"}))
        ++kinds.videos;
    else if (EndsWithAny(name, {".csv", ".json", ".xml"}))
        ++kinds.lists;
}

std::string PassedOverText(const PassedOverKinds& kinds, std::size_t total) {
    std::string text;
    // Skips zero counts and puts ", " only between parts, so a total of 0 gives an empty text.
    auto add = [&](std::size_t count, const char* one, const char* many) {
        if (count == 0) return;
        if (!text.empty()) text += ", ";
        text += Counted(count, one, many);
    };
    // The kinds never count more than the total; what is left are other files.
    const std::size_t photos = std::min(kinds.photos, total);
    // Each kind is capped by what the earlier ones left, so no subtraction goes below zero: photos
    // 5, videos 2 and total 4 give 4 photos and 0 videos.
    const std::size_t videos = std::min(kinds.videos, total - photos);
    const std::size_t lists = std::min(kinds.lists, total - photos - videos);
    add(photos, "photo", "photos");
    add(videos, "video", "videos");
    add(lists, "other list", "other lists");
    add(total - photos - videos - lists, "other file", "other files");
    return text;
}
