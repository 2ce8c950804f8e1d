// TEMPORARY: empty picture tables until the pictures are generated.
#include "platform/resource.h"

std::span<const BitmapResource> ProgramBitmaps() { return {}; }
std::span<const IconResource> ProgramIcons() { return {}; }
