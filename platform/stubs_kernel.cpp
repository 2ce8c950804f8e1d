// TEMPORARY: placeholders so that everything links while the kernel side of the layer is
// being written. Each function moves out of this file when it is implemented.
#include "platform/layer.h"

HGLOBAL GlobalAlloc(UINT, DWORD) { return NULL_HGLOBAL; }
void* GlobalLock(HGLOBAL) { return nullptr; }
BOOL GlobalUnlock(HGLOBAL) { return FALSE; }
HGLOBAL GlobalFree(HGLOBAL block) { return block; }
DWORD GlobalSize(HGLOBAL) { return 0; }
HFILE _lopen(LPCSTR, int) { return HFILE_ERROR; }
HFILE _lcreat(LPCSTR, int) { return HFILE_ERROR; }
UINT _lread(HFILE, void*, UINT) { return static_cast<UINT>(HFILE_ERROR); }
UINT _lwrite(HFILE, const void*, UINT) { return static_cast<UINT>(HFILE_ERROR); }
HFILE _lclose(HFILE) { return HFILE_ERROR; }
DLGPROC MakeProcInstance(DLGPROC proc, HINSTANCE) { return proc; }
ABORTPROCFN MakeProcInstance(ABORTPROCFN proc, HINSTANCE) { return proc; }
void FreeProcInstance(DLGPROC) {}
void FreeProcInstance(ABORTPROCFN) {}
namespace scripted {
int LiveBlocks() { return 0; }
}  // namespace scripted
