// The 3-D dialog look: Qt's style already draws every dialog and common dialog in the
// desktop's own look, so these calls only keep the program's calls meaningful.
#include "platform/shell/shell.h"

BOOL Ctl3dRegister(HINSTANCE) { return TRUE; }
BOOL Ctl3dAutoSubclass(HINSTANCE) { return TRUE; }
BOOL Ctl3dColorChange() { return TRUE; }  // the palette change reaches Qt's style by itself
BOOL Ctl3dUnregister(HINSTANCE) { return TRUE; }
