// flgtool render FILE --graph pace|lapse|distance|years [--size WxH] [--printer] [--units mi|km]
// -o OUT: the main window's picture of a database drawn headless by the same code that
// paints the window (the tiled background, then DrawGraph) into a PNG file, or into a PDF
// page drawn as vectors when OUT ends in ".pdf". --printer draws the printer form on white
// instead.
#include <CLI/CLI.hpp>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "cli/load_file.h"
#include "cli/units_option.h"
#include "cli/verbs.h"
#include "db/database.h"
#include "platform/gdi/render_target.h"
#include "platform/user/headless.h"
#include "state/shell.h"
#include "visuals/background.h"
#include "visuals/graph.h"
#include "visuals/years_graph.h"
#include "years/years_lines.h"

namespace {

constexpr int MAX_SIDE = 16384;

struct Options {
    std::string file;
    std::string out;
    int graph = 0;  // currentGraph: 1 pace, 2 training lapse, 3 distance, 4 years
    int width = 800, height = 600;
    bool printer = false;
};

bool ParseSide(const char* text, char** end, int* side) {
    if (!std::isdigit(static_cast<unsigned char>(*text))) return false;
    long value = std::strtol(text, end, 10);
    if (value < 1 || value > MAX_SIDE) return false;
    *side = static_cast<int>(value);
    return true;
}

bool ParseSize(const char* text, Options* o) {
    char* end = nullptr;
    if (!ParseSide(text, &end, &o->width) || (*end != 'x' && *end != 'X')) return false;
    return ParseSide(end + 1, &end, &o->height) && *end == '\0';
}

bool EndsWithPdf(const char* path) {
    std::size_t n = std::strlen(path);
    if (n < 4) return false;
    std::string tail(path + n - 4);
    for (char& c : tail) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return tail == ".pdf";
}

// Message boxes are only recorded headless; these show what was said since `from`.
void DropBackground() {
    if (backgroundBitmap) DeleteObject(backgroundBitmap);
    if (backgroundPalette) DeleteObject(backgroundPalette);
    backgroundBitmap = nullptr;
    backgroundPalette = nullptr;
}

int Render(const Options& o) {
    SetHeadless(TRUE);
    if (!LoadHeadless(o.file.c_str())) return 1;

    HDC dc = EndsWithPdf(o.out.c_str()) ? CreatePdfTarget(o.out.c_str(), o.width, o.height)
                                        : CreateImageTarget(o.width, o.height);
    if (!dc) {
        std::fprintf(stderr, "flgtool: cannot write %s\n", o.out.c_str());
        return 1;
    }

    // The screen form is the main window's paint: the 256-colour tiles over the whole
    // client area, then the graph. A tile that cannot be made is reported and left out,
    // as the window would leave it out.
    if (!o.printer) {
        const std::size_t shownBefore = HeadlessMessageCount();
        LoadDibWithPalette(nullptr, "BACKGROUND256");
        PrintMessagesSince(shownBefore);
        RECT all{0, 0, o.width, o.height};
        PaintBackground(dc, &all);
    }
    currentGraph = static_cast<std::uint8_t>(o.graph);
    if (currentGraph == YEARS_GRAPH) PrepareYearsGraph();
    DrawGraph(dc, o.width, o.height, currentGraph, o.printer ? 1 : 0);
    DropBackground();

    const bool pdf = EndsWithPdf(o.out.c_str());
    if (!FinishTarget(dc, pdf ? nullptr : o.out.c_str())) {
        std::fprintf(stderr, "flgtool: cannot write %s\n", o.out.c_str());
        return 1;
    }
    return 0;
}

Options options;

}  // namespace

VerbRun DeclareRender(CLI::App& verb) {
    verb.add_option("FILE", options.file, "The database file")->required();
    verb.add_option("--graph", "The graph to draw: pace, lapse (training lapse), distance or years")
        ->type_name("GRAPH")
        ->required()
        ->check(CLI::IsMember({"pace", "lapse", "distance", "years"}).description(""))
        ->each([](const std::string& name) {
            options.graph = name == "pace" ? 1 : name == "lapse" ? 2 : name == "distance" ? 3 : YEARS_GRAPH;
        });
    verb.add_option("--size", "The picture's width and height in pixels (default 800x600)")
        ->type_name("WxH")
        ->check(CLI::Validator(
            [](std::string& text) {
                return ParseSize(text.c_str(), &options)
                           ? std::string()
                           : "'" + text + "' is no size from 1x1 to 16384x16384";
            },
            ""));
    verb.add_flag("--printer", options.printer, "Draw the printer form, on white");
    AddUnitsOption(verb);
    verb.add_option("-o", options.out, "The PNG file to write, or a PDF file when it ends in .pdf")
        ->type_name("OUT")
        ->required();
    return [] { return Render(options); };
}
