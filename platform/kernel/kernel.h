// Kernel calls: moveable memory blocks, files, procedure instances and raw resources.
#pragma once

#include "platform/wintypes.h"

// ---- moveable global memory blocks ------------------------------------------------------
constexpr UINT GMEM_FIXED = 0x0000;
constexpr UINT GMEM_MOVEABLE = 0x0002;
constexpr UINT GMEM_ZEROINIT = 0x0040;
constexpr UINT GHND = GMEM_MOVEABLE | GMEM_ZEROINIT;

// Returns a handle, or NULL_HGLOBAL when the block cannot be had.
HGLOBAL GlobalAlloc(UINT flags, DWORD bytes);
// Returns a pointer valid until the matching GlobalUnlock, or nullptr for a bad handle.
void* GlobalLock(HGLOBAL block);
BOOL GlobalUnlock(HGLOBAL block);
// Returns NULL_HGLOBAL on success, the handle itself when it could not be freed.
HGLOBAL GlobalFree(HGLOBAL block);
DWORD GlobalSize(HGLOBAL block);

// ---- files --------------------------------------------------------------------------
constexpr HFILE HFILE_ERROR = -1;
constexpr int OF_READ = 0x0000;

HFILE _lopen(LPCSTR path, int mode);
// Creates (or truncates) a file for writing. The layer writes into a temporary file in
// the same folder and only replaces `path` when _lclose succeeds after every write and the
// flush to disk succeeded, so a failed save never harms the file that was there.
HFILE _lcreat(LPCSTR path, int attribute);
// Returns the number of bytes read (0 at the end of the file), or HFILE_ERROR as UINT.
UINT _lread(HFILE file, void* buffer, UINT count);
// Returns the number of bytes written, or HFILE_ERROR as UINT.
UINT _lwrite(HFILE file, const void* buffer, UINT count);
// Returns 0, or HFILE_ERROR when the file could not be completed (flush, close, replace)
// or an earlier write on it fell short. A file written and put in place also takes away
// the hidden files that earlier writes of it left behind (a save killed half-way leaves
// one) once they are more than an hour old.
HFILE _lclose(HFILE file);
// What a path names, symbolic links followed: INVALID_FILE_ATTRIBUTES when nothing (or
// nothing the program may look at), FILE_ATTRIBUTE_DIRECTORY for a folder,
// FILE_ATTRIBUTE_DEVICE for anything else that is not a plain file (a device, a named pipe,
// a socket), FILE_ATTRIBUTE_NORMAL for a plain file.
constexpr DWORD INVALID_FILE_ATTRIBUTES = 0xFFFFFFFF;
constexpr DWORD FILE_ATTRIBUTE_DIRECTORY = 0x10;
constexpr DWORD FILE_ATTRIBUTE_DEVICE = 0x40;
constexpr DWORD FILE_ATTRIBUTE_NORMAL = 0x80;
DWORD GetFileAttributes(LPCSTR path);
// The system's error number (errno) of the last file call above that failed, 0 while none
// has: what a caller quotes, with strerror, when it says why a file was not written.
DWORD GetLastError();

// ---- time ---------------------------------------------------------------------------
// Milliseconds on a clock that only moves forward (since the system started); it wraps
// after 49.7 days, so callers compare the difference of two readings.
DWORD GetTickCount();

// ---- procedure instances ------------------------------------------------------------
// Callbacks need no thunks here; the calls stay so the program reads like its design.
DLGPROC MakeProcInstance(DLGPROC proc, HINSTANCE instance);
ABORTPROCFN MakeProcInstance(ABORTPROCFN proc, HINSTANCE instance);
void FreeProcInstance(DLGPROC proc);
void FreeProcInstance(ABORTPROCFN proc);

// ---- resources read piecewise -------------------------------------------------------
inline LPCSTR RT_BITMAP = MAKEINTRESOURCE(2);

// Names are compared without regard to case ("Background256" finds BACKGROUND256).
HRSRC FindResource(HINSTANCE instance, LPCSTR name, LPCSTR type);
HGLOBAL LoadResource(HINSTANCE instance, HRSRC resource);
const void* LockResource(HGLOBAL loaded);
BOOL UnlockResource(HGLOBAL loaded);
BOOL FreeResource(HGLOBAL loaded);
DWORD SizeofResource(HINSTANCE instance, HRSRC resource);

// ---- the desktop's locale -----------------------------------------------------------
using LCID = DWORD;
using LCTYPE = DWORD;
constexpr LCID LOCALE_USER_DEFAULT = 0x0400;
constexpr LCTYPE LOCALE_IMEASURE = 0x000D;

// Only LOCALE_IMEASURE is served: "0" when the desktop measures in the metric system, "1"
// when it uses the US or the UK (imperial) system; the measurement setting follows LC_ALL,
// LC_MEASUREMENT and LANG. Returns the characters written with the NUL, or 0 when the
// request is another or the buffer is too small.
int GetLocaleInfo(LCID locale, LCTYPE type, LPSTR data, int size);
