// The one common-dialog record that Open and Save As share. It is filled once, when the
// main window is created, and never reset: the dialogs write the file name and filter
// chosen last back into it, so the next dialog offers them again.
#pragma once

#include "platform/platform.h"
#include "state/shell.h"

// A path is the file system's bytes, three for many a character: the dialogs take any
// path that databasePath can hold.
constexpr int FILE_NAME_SIZE = DATABASE_PATH_SIZE;
constexpr int FILE_TITLE_SIZE = 14;

extern OPENFILENAME fileDialogRecord;
extern char fileNameBuffer[FILE_NAME_SIZE];
extern char fileTitleBuffer[FILE_TITLE_SIZE];

void FillFileDialogRecord(HWND mainWindow);
// Makes the next dialog open in the folder of the current database (databasePath), or in
// the current folder when there is none, whatever folder the last choice was in.
void PointFileDialogAtDatabase();
