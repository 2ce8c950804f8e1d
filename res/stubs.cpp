// TEMPORARY: empty resource tables until the resources are written.
#include "platform/resource.h"

std::span<const DialogTemplate> ProgramDialogs() { return {}; }
std::span<const MenuTemplate> ProgramMenus() { return {}; }
std::span<const BitmapResource> ProgramBitmaps() { return {}; }
std::span<const IconResource> ProgramIcons() { return {}; }
