// The document of one print: started, drawn and ended on a printer device context. The
// print job wraps it in its dialogs; flgtool calls it on a PDF printer of its own.
#pragma once

#include "platform/platform.h"
#include "values/result.h"

// Said instead of printing the statistics page or the run list of an empty view window.
constexpr const char* NO_RUNS_TO_PRINT = "There are no runs to print.";
// Said when a print job did not reach the printer whole, unless the user stopped it.
constexpr const char* PRINTING_FAILED = "Printing failed.";

// Starts the document named `documentName` (a buffer of DATABASE_PATH_SIZE bytes), moves
// the origin to the left margin, draws what printKind names (1 the current graph, 2 the
// statistics page, 3 the run list, 4 the
// All Years page), ends the page and, unless that failed, the document. Fails (System,
// PRINTING_FAILED) when the document was not started, failed or was aborted; the caller
// knows which by whether the user stopped it.
Result<> PrintPages(HDC printer, int printKind, const char* documentName);
