// What the printing tests share: a run table filled the way the program fills it, a main
// window to own the job, and the words of a printed PDF read back with poppler's pdftotext.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/print/printer.h"
#include "platform/scripted/scripted_user.h"
#include "state/run_table.h"
#include "state/shell.h"
#include "tests/support/run_fill.h"
#include "tests/support/scratch_folder.h"

namespace printtest {

using RunData = TestRun;
using ::FillRuns;

// n practice runs of 5 miles in 40 minutes, one a day from 01/01/1994 on, noted "RunData n".
inline std::vector<RunData> ManyRuns(int n) {
    std::vector<RunData> runs;
    for (int i = 0; i < n; ++i) {
        char date[16];
        std::snprintf(date, sizeof date, "%02d/%02d/1994", 1 + (i / 28) % 12, 1 + i % 28);
        runs.push_back({date, 5.0f, 2400, 0, "Run " + std::to_string(i + 1)});
    }
    return runs;
}

// The worked example of the statistics: practice 3.0 miles in 22:30, competition 6.2 in
// 46:30, practice 10.0 in 85:00.
inline std::vector<RunData> ExampleRuns() {
    return {{"04/02/1994", 3.0f, 1350, 0, "Easy"},
            {"04/09/1994", 6.2f, 2790, 1, "10K race"},
            {"04/16/1994", 10.0f, 5100, 0, "Long"}};
}

// A plain overlapping window standing for the main window that owns the job.
inline LRESULT MAINPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProc(window, message, wParam, lParam);
}

inline HWND MakeMainWindow() {
    // Every test starts with no class registered.
    WNDCLASS windowClass{};
    windowClass.lpfnWndProc = MAINPROC;
    windowClass.hInstance = appInstance;
    windowClass.lpszClassName = "PrintTestMain";
    RegisterClass(&windowClass);
    HWND window = CreateWindow("PrintTestMain", "Footlog 1.00", WS_OVERLAPPEDWINDOW, 0, 0, 640, 480, nullptr,
                               nullptr, appInstance, nullptr);
    ShowWindow(window, SW_SHOWNORMAL);
    return window;
}

// The recording printer of the tests: Letter at 300 dpi, line height 50, characters 25 wide.
inline scripted::PrinterChoice RecordingPrinter() {
    scripted::PrinterChoice choice;
    choice.kind = scripted::PrinterChoice::Recording;
    choice.pageWidth = 2550;
    choice.pageHeight = 3300;
    choice.textHeight = 50;
    choice.textAveWidth = 25;
    return choice;
}

inline scripted::PrinterChoice PdfPrinter(const std::string& path, int dpi = 300, bool a4 = false) {
    scripted::PrinterChoice choice;
    choice.kind = scripted::PrinterChoice::Pdf;
    choice.pdfPath = path;
    choice.dpi = dpi;
    choice.a4 = a4;
    return choice;
}

// The escapes the recording printer received, as {code, result}.
struct EscapeSeen {
    int code;
    int result;
};
inline std::vector<EscapeSeen> Escapes() {
    std::vector<EscapeSeen> out;
    for (const auto& call : scripted::PrintedCalls())
        if (call.op == "Escape") out.push_back({call.args.at(0), call.args.at(2)});
    return out;
}

// The texts drawn on each page of the recording printer, with their device points.
struct Text {
    int x, y;
    std::string text;
    COLORREF color;
};
inline std::vector<std::vector<Text>> PrintedPages() {
    std::vector<std::vector<Text>> pages(1);
    for (const auto& call : scripted::PrintedCalls()) {
        if (call.op == "Escape" && call.args.at(0) == NEWFRAME) pages.emplace_back();
        if (call.op == "TextOut")
            pages.back().push_back({call.args.at(0), call.args.at(1), call.text, call.textColor});
    }
    // The job's last NEWFRAME ends the last page; nothing follows it.
    if (pages.size() > 1 && pages.back().empty()) pages.pop_back();
    return pages;
}

// ---- files -------------------------------------------------------------------------------

using Folder = ScratchFolder;

inline std::string ReadFile(const std::string& path) { return ReadWhole(path); }

inline void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

inline std::string Output(const std::string& command) {
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        std::size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
        pclose(pipe);
    }
    return out;
}

// ---- a PDF read back -----------------------------------------------------------------------

struct Word {
    double xMin, yMin, xMax, yMax;  // points from the page's top-left corner
    std::string text;
};
struct PdfText {
    double pageWidth = 0, pageHeight = 0;  // points
    std::vector<std::vector<Word>> pages;
};

inline std::string Unescape(std::string s) {
    const std::pair<const char*, const char*> entities[] = {{"&lt;", "<"},   {"&gt;", ">"},  {"&quot;", "\""},
                                                            {"&apos;", "'"}, {"&#39;", "'"}, {"&amp;", "&"}};
    for (auto [from, to] : entities)
        for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + 1))
            s.replace(at, std::strlen(from), to);
    return s;
}

inline PdfText ReadPdf(const std::string& path) {
    PdfText pdf;
    std::string html = Output("pdftotext -bbox '" + path + "' - 2>/dev/null");
    static const std::regex page(R"re(<page width="([0-9.]+)" height="([0-9.]+)">)re");
    static const std::regex word(
        R"re(<word xMin="(-?[0-9.]+)" yMin="(-?[0-9.]+)" xMax="(-?[0-9.]+)" yMax="(-?[0-9.]+)">([^<]*)</word>)re");
    std::istringstream lines(html);
    std::string line;
    std::smatch m;
    while (std::getline(lines, line)) {
        if (std::regex_search(line, m, page)) {
            pdf.pageWidth = std::stod(m[1]);
            pdf.pageHeight = std::stod(m[2]);
            pdf.pages.emplace_back();
        } else if (std::regex_search(line, m, word) && !pdf.pages.empty()) {
            pdf.pages.back().push_back(
                {std::stod(m[1]), std::stod(m[2]), std::stod(m[3]), std::stod(m[4]), Unescape(m[5])});
        }
    }
    return pdf;
}

// A field of pdfinfo's report ("Title", "Pages", "Page size"), without its padding.
inline std::string PdfInfo(const std::string& path, const std::string& field) {
    std::istringstream report(Output("pdfinfo '" + path + "' 2>/dev/null"));
    std::string line;
    while (std::getline(report, line)) {
        if (line.rfind(field + ":", 0) != 0) continue;
        std::size_t start = line.find_first_not_of(' ', field.size() + 1);
        return start == std::string::npos ? "" : line.substr(start);
    }
    return "(no " + field + ")";
}

// The lines of fixed-pitch text on a page, rebuilt with their blanks: words on one
// baseline form a line, and each word goes at the column its left edge lies in, counted
// from `left` (points) in steps of the characters' width.
inline std::vector<std::string> FixedPitchLines(const std::vector<Word>& words, double left) {
    double pitch = 0;
    std::size_t longest = 0;
    for (const Word& w : words)
        if (w.text.size() > longest) {
            longest = w.text.size();
            pitch = (w.xMax - w.xMin) / static_cast<double>(w.text.size());
        }
    std::map<long, std::string> byLine;
    for (const Word& w : words) {
        std::string& text = byLine[std::lround(w.yMin * 2)];
        auto column = static_cast<std::size_t>(std::max(0L, std::lround((w.xMin - left) / pitch)));
        if (text.size() < column) text.resize(column, ' ');
        text.replace(column, std::min(w.text.size(), text.size() - column), w.text);
    }
    std::vector<std::string> out;
    for (auto& [y, text] : byLine) out.push_back(text);
    return out;
}

}  // namespace printtest
