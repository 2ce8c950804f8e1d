// Running the real program in a test: database files written for the test, the entry
// point driven by the scripted user, and the main window found through the program's own
// record of it (the owner of the shared file-dialog record).
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/file_dialog_record.h"
#include "platform/platform.h"
#include "platform/scripted/scripted_user.h"
#include "state/run_table.h"
#include "state/shell.h"
#include "tests/support/scratch_folder.h"

namespace apptest {

// A private folder, removed with its files when the test ends. Its paths stay short, well
// inside the 255 bytes that the file dialogs' record holds.
using Folder = ScratchFolder;

struct Run {
    const char* date;
    float miles;
    std::int32_t seconds;
    std::int16_t kind;
    const char* notes;
};

template <typename T>
void Put(std::string& out, T value) {
    char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));  // the file is little-endian, as this machine
    out.append(bytes, sizeof(T));
}

// The bytes of a database file: header, view settings, one 277-byte record per run.
inline std::string DatabaseBytes(const std::vector<Run>& runs, std::int16_t viewAll = 1) {
    std::string out = "FLG100";
    Put<std::int16_t>(out, viewAll);
    Put<std::int16_t>(out, 1);
    Put<std::int16_t>(out, 0);
    for (const Run& run : runs) {
        out += '*';
        char date[11] = {};
        std::strncpy(date, run.date, 10);
        out.append(date, 11);
        Put(out, run.miles);
        Put(out, run.seconds);
        Put(out, run.kind);
        char notes[255] = {};
        std::strncpy(notes, run.notes, 254);
        out.append(notes, 255);
    }
    return out;
}

// n runs (at most 31) on consecutive days of March 1994, each longer than the one before.
inline std::vector<Run> Runs(int n) {
    static const std::vector<std::string> dates = [] {
        std::vector<std::string> all;
        for (int day = 1; day <= 31; ++day)
            all.push_back((day < 10 ? "03/0" : "03/") + std::to_string(day) + "/1994");
        return all;
    }();
    std::vector<Run> runs;
    for (int i = 0; i < n && i < 31; ++i)
        runs.push_back(
            {dates[i].c_str(), 3.0f + i, 1500 + 60 * i, static_cast<std::int16_t>(i % 3 == 2), "Loop"});
    return runs;
}

inline void WriteFile(const std::string& path, const std::string& bytes) { WriteWhole(path, bytes); }
inline std::string ReadFile(const std::string& path) { return ReadWhole(path); }

inline HINSTANCE TestInstance() {
    static int token;
    return reinterpret_cast<HINSTANCE>(&token);
}

// Runs the program's entry point with this command line until its main window is gone.
inline int RunFootlog(const std::string& commandLine) {
    std::string line = commandLine;
    return WinMain(TestInstance(), nullptr, line.data(), SW_SHOWNORMAL);
}

inline HWND MainWindow() { return fileDialogRecord.hwndOwner; }

inline std::string TitleOf(HWND window) {
    char title[300] = {};
    GetWindowText(window, title, sizeof title);
    return title;
}

// The text of any control or window, as a test reads what a dialog shows.
inline std::string TextOf(HWND window) {
    char text[1024] = {};
    GetWindowText(window, text, sizeof text);
    return text;
}

// The lines of a dialog's list box, in order.
inline std::vector<std::string> ListLines(HWND dialog, int id) {
    std::vector<std::string> lines;
    const int count = static_cast<int>(SendDlgItemMessage(dialog, id, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        char line[512] = {};
        SendDlgItemMessage(dialog, id, LB_GETTEXT, i, reinterpret_cast<LPARAM>(line));
        lines.push_back(line);
    }
    return lines;
}

inline std::string TitleFor(const std::string& text) { return std::string("Footlog 1.00 - [") + text + "]"; }

inline LRESULT Command(UINT id) { return SendMessage(MainWindow(), WM_COMMAND, id, 0); }

// Brings the menu state up to date as the next paint does, then reads one item.
inline UINT MenuState(UINT id) {
    HWND window = MainWindow();
    InvalidateRect(window, nullptr, TRUE);
    UpdateWindow(window);
    return GetMenuState(GetMenu(window), id, MF_BYCOMMAND);
}

// Closes the main window; with a database open the quit check is answered "Yes, quit!".
inline void Quit() {
    if (databaseOpen) scripted::ScriptDialog("QuitCheck", {scripted::Click(101)});
    PostMessage(MainWindow(), WM_CLOSE, 0, 0);
}

inline std::vector<std::string> BoxTexts() {
    std::vector<std::string> texts;
    for (const auto& box : scripted::ShownBoxes()) texts.push_back(box.text);
    return texts;
}

inline void ExpectNoScriptFailures() {
    for (const std::string& failure : scripted::Failures()) ADD_FAILURE() << failure;
}

}  // namespace apptest
