// flgtool info FILE: loads a database file as Footlog does and prints its view settings
// and every run, one line each, so that a file can be looked into without a display.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <string>

#include "cli/load_file.h"
#include "cli/verbs.h"
#include "db/ansi_text.h"
#include "db/block_text.h"
#include "state/run_table.h"

namespace {

// A block's text in UTF-8, with the characters that would break the line format written
// as escapes.
std::string Printable(HGLOBAL block) {
    char text[NOTES_BLOCK_SIZE + 1];
    const int length = GetBlockText(block, text, sizeof text);
    std::string out;
    for (char c : AnsiToUtf8(text, static_cast<std::size_t>(length))) {
        switch (c) {
            case '\\': out += "\\\\"; break;
            case '\t': out += "\\t"; break;
            case '\r': out += "\\r"; break;
            case '\n': out += "\\n"; break;
            default: out += c;
        }
    }
    return out;
}

int Info(const std::string& file) {
    if (!LoadHeadless(file.c_str())) return 1;

    std::printf("view: all=%d count=%d fromBeginning=%d\n", viewSettings.viewAll, viewSettings.viewCount,
                viewSettings.fromBeginning);
    std::printf("runs: %d\n", lastRun + 1);
    for (int i = 0; i <= lastRun; ++i) {
        const RunEntry& run = RunTable[i];
        std::printf("%d\t%s\t%.9g\t%d\t%d\t%s\n", i, Printable(run.dateBlock).c_str(),
                    static_cast<double>(run.miles), static_cast<int>(run.seconds), run.kind,
                    Printable(run.notesBlock).c_str());
    }
    FreeRunTable();
    lastRun = -1;
    return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
}

std::string file;

}  // namespace

VerbRun DeclareInfo(CLI::App& verb) {
    verb.add_option("FILE", file, "The database file")->required();
    return [] { return Info(file); };
}
