// Internal to the layer: Qt's print dialog, built as a module of its own that the layer
// loads the first time the user asks to print. QtPrintSupport serves nothing else, and as a
// linked library it was loaded and bound at every start of the program.
//
// The module and the layer are built together from this header; what crosses between them
// is the user's answer, in types of QtCore and QtGui only.
#pragma once

#include <QPageLayout>
#include <QString>
#include <functional>
#include <string>
#include <utility>
#include <vector>

class QPrinter;
class QWidget;

namespace layer {

// A desktop printer as the spooler knows it: its queue, the paper with its printable area,
// the resolution the pages are drawn at, and the job options chosen in the print dialog.
struct SpoolTarget {
    std::string printer;
    QPageLayout layout;
    int dpi = 300;
    std::vector<std::pair<std::string, std::string>> options;
};

// What the user chose in the print dialog: a PDF file on some paper, or a desktop printer.
struct PrinterAnswer {
    bool toFile = false;
    QString fileName;
    QPageLayout fileLayout;
    SpoolTarget desktop;
};

// In the module: a printer set up in Qt's print dialog, as the spooler will be asked.
SpoolTarget SpoolTargetOf(QPrinter& printer);

// The module's file, and its entry, looked up by this name: shows the dialog over `owner` and fills in
// `answer`; false when the user cancels. Printing to a file offers `offeredFile` (an absolute path)
// unless it is empty. When the user presses Print, Qt sets the chosen printer up by asking the spooler,
// on this thread and with libcups' own patience of minutes; `beforeSetUp` runs first, so that the layer
// can make sure of the spooler, or keep it out.
using AskForPrinterCall = bool (*)(QWidget* owner, const QString& offeredFile,
                                   const std::function<void()>& beforeSetUp, PrinterAnswer* answer);
inline constexpr char PRINT_DIALOG_MODULE[] = "footlog-print-dialog.so";
inline constexpr char ASK_FOR_PRINTER[] = "FootlogAskForPrinter";

// In the layer: the PDF file the dialog offers for the document at documentPath (the
// file system's bytes): its name with ".pdf" for its extension, in its folder, as an
// absolute path. Empty for no document.
QString OfferedPdfName(const char* documentPath);

}  // namespace layer
