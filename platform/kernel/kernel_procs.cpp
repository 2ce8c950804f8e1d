// Procedure instances. The classic platform needed a thunk to call back into a program's
// data segment; here a callback is a plain function pointer, so an instance is the
// procedure itself and freeing it does nothing. The calls stay so the program reads as
// designed.
#include "platform/layer.h"

DLGPROC MakeProcInstance(DLGPROC proc, HINSTANCE) { return proc; }
ABORTPROCFN MakeProcInstance(ABORTPROCFN proc, HINSTANCE) { return proc; }
void FreeProcInstance(DLGPROC) {}
void FreeProcInstance(ABORTPROCFN) {}
