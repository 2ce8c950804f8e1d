// The help window's view of its document, and the face it shows a screen reader.
#pragma once

class QTextBrowser;
class QWidget;

namespace layer {

// A text browser whose text a screen reader reads as plain text: the marks a document keeps
// where a table and each of its cells begin and end, and between paragraphs, are line breaks
// there, as in the document's plain text, and no character that is none is handed out.
QTextBrowser* NewHelpView(QWidget* parent);

}  // namespace layer
