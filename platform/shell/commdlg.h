// Common dialogs: Open, Save As, choosing a folder and Print Setup, on Qt's dialogs.
#pragma once

#include "platform/wintypes.h"

struct OPENFILENAME {
    DWORD lStructSize;
    HWND hwndOwner;
    HINSTANCE hInstance;
    LPCSTR lpstrFilter;  // pairs of NUL-terminated texts, ended by an empty text
    LPSTR lpstrCustomFilter;
    DWORD nMaxCustFilter;
    DWORD nFilterIndex;
    LPSTR lpstrFile;
    DWORD nMaxFile;
    LPSTR lpstrFileTitle;
    DWORD nMaxFileTitle;
    LPCSTR lpstrInitialDir;
    LPCSTR lpstrTitle;
    DWORD Flags;
    WORD nFileOffset;
    WORD nFileExtension;
    LPCSTR lpstrDefExt;
};

constexpr DWORD OFN_OVERWRITEPROMPT = 0x00000002;
constexpr DWORD OFN_HIDEREADONLY = 0x00000004;
// Open lets the user choose several existing files. The record's file buffer then holds,
// each text NUL-terminated and the list ended by an empty text, either the one chosen path
// or the folder followed by the names of the files in it.
constexpr DWORD OFN_ALLOWMULTISELECT = 0x00000200;
constexpr DWORD OFN_EXPLORER = 0x00080000;

BOOL GetOpenFileName(OPENFILENAME* record);
// Asks before replacing an existing file, whatever the flags say, so Save As never
// overwrites a file the user did not mean to replace.
BOOL GetSaveFileName(OPENFILENAME* record);
// Ours, in the manner of GetOpenFileName: the user chooses an existing folder, whose path
// (without a trailing '/') the record's file buffer then holds and offers next time. Uses
// the owner, the title, the file buffer and the initial folder of the record.
BOOL GetOpenFolderName(OPENFILENAME* record);

struct PRINTDLG {
    DWORD lStructSize;
    HWND hwndOwner;
    HGLOBAL hDevMode;
    HGLOBAL hDevNames;
    HDC hDC;
    DWORD Flags;
    // Ours: the file the job prints from, or nullptr. Printing to a file offers its name
    // with ".pdf" in its folder.
    LPCSTR lpDocumentPath;
};

constexpr DWORD PD_PRINTSETUP = 0x00000040;
constexpr DWORD PD_RETURNDC = 0x00000100;

BOOL PrintDlg(PRINTDLG* record);
