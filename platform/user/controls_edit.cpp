// Edit controls. An edit that does not scroll takes only as much as its box shows: typing,
// pasting or composing beyond the visible width (one line) or height (several lines) is
// refused. Texts the program sets are not limited.
#include <QKeyEvent>
#include <QMimeData>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextDocument>
#include <QValidator>
#include <algorithm>

#include "platform/user/controls_widgets.h"

namespace layer {

namespace {

class WidthValidator : public QValidator {
public:
    explicit WidthValidator(LineEditControl* edit) : QValidator(edit), edit(edit) {}
    State validate(QString& text, int&) const override { return edit->Fits(text) ? Acceptable : Invalid; }

private:
    LineEditControl* edit;
};

}  // namespace

LineEditControl::LineEditControl(bool limitToWidth, QWidget* parent) : QLineEdit(parent) {
    setAcceptDrops(false);
    if (limitToWidth) setValidator(new WidthValidator(this));
}

bool LineEditControl::Fits(const QString& text) const {
    QStyleOptionFrame option;
    initStyleOption(&option);
    QRect area = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
    const QMargins margins = textMargins();
    area = area.marginsRemoved(margins);
    // The line edit keeps 2 pixels on each side and 1 for the cursor after the last letter.
    const int room = area.width() - 2 * 2 - 1;
    return fontMetrics().horizontalAdvance(text) <= room;
}

TextEditControl::TextEditControl(bool limit, QWidget* parent) : QTextEdit(parent), limitToHeight(limit) {
    setAcceptRichText(false);
    setLineWrapMode(QTextEdit::WidgetWidth);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTabChangesFocus(true);
    setAcceptDrops(false);
}

template <typename Edit>
void TextEditControl::Limited(Edit edit) {
    if (!limitToHeight) {
        edit();
        return;
    }
    const QString before = toPlainText();
    const int position = textCursor().position();
    const int anchor = textCursor().anchor();
    edit();
    if (document()->size().height() <= viewport()->height()) return;
    // Beyond the box: the edit is refused, the text and the cursor stay as they were.
    setPlainText(before);
    QTextCursor cursor = textCursor();
    cursor.setPosition(std::min(anchor, static_cast<int>(before.size())));
    cursor.setPosition(std::min(position, static_cast<int>(before.size())), QTextCursor::KeepAnchor);
    setTextCursor(cursor);
}

void TextEditControl::keyPressEvent(QKeyEvent* event) {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        (event->modifiers() & Qt::ControlModifier)) {
        Limited([this] { insertPlainText(QStringLiteral("\n")); });
        return;
    }
    Limited([this, event] { QTextEdit::keyPressEvent(event); });
}

void TextEditControl::inputMethodEvent(QInputMethodEvent* event) {
    Limited([this, event] { QTextEdit::inputMethodEvent(event); });
}

void TextEditControl::insertFromMimeData(const QMimeData* source) {
    Limited([this, source] { QTextEdit::insertFromMimeData(source); });
}

}  // namespace layer
