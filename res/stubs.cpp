// TEMPORARY: empty resource tables until the resources are written.
#include "platform/resource.h"

std::span<const DialogTemplate> ProgramDialogs() { return {}; }
std::span<const MenuTemplate> ProgramMenus() { return {}; }
