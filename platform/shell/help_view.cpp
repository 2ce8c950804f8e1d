// The help window's view and its face for a screen reader. Qt's own face of a text view hands
// out the document's characters as they are stored, and a table is stored with marks that are
// no text: U+FDD0 and U+FDD1 where the table and each of its cells begin and end, U+2029
// between paragraphs. A screen reader spells them out or loses the words beside them. This
// face reads the document's plain text instead, where each such mark is a line break, one
// character for one, so every offset is still the document's own position: the cursor, the
// selection and the places on screen agree with the text read.
#include "platform/shell/help_view.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QTextBoundaryFinder>
#include <QTextBrowser>
#include <QTextCursor>
#include <algorithm>
#include <optional>
#include <utility>

namespace layer {

namespace {

class HelpView : public QTextBrowser {
public:
    using QTextBrowser::QTextBrowser;
};

// A character that is no text: a noncharacter (U+FDD0 to U+FDEF, and the last two of every
// plane) or one of private use, whose meaning only its maker knows.
bool IsNoText(char32_t c) {
    return (c >= 0xFDD0 && c <= 0xFDEF) || (c & 0xFFFE) == 0xFFFE ||
           QChar::category(c) == QChar::Other_PrivateUse;
}

// The document's plain text (its marks already line breaks, no-break spaces spaces), with
// every character that is no text, and every half of a character left alone, made a space of
// the same length.
QString PlainText(const QTextDocument& document) {
    QString text = document.toPlainText();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const bool pair = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        const char32_t c = pair ? QChar::surrogateToUcs4(text[i], text[i + 1]) : text[i].unicode();
        if (IsNoText(c) || (!pair && text[i].isSurrogate())) {
            text[i] = QLatin1Char(' ');
            if (pair) text[++i] = QLatin1Char(' ');
            continue;
        }
        if (pair) ++i;
    }
    return text;
}

class HelpViewAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit HelpViewAccessible(HelpView* view) : QAccessibleWidget(view, QAccessible::EditableText) {
        // A screen reader asks for the text piece by piece: it is made once for each content.
        changed = QObject::connect(view->document(), &QTextDocument::contentsChanged, view,
                                   [this] { cachedText.reset(); });
    }
    ~HelpViewAccessible() override { QObject::disconnect(changed); }

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) return Plain();
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.readOnly = View()->isReadOnly();
        s.editable = !s.readOnly;
        s.multiLine = true;
        s.selectableText = true;
        return s;
    }

    // ---- the text, read --------------------------------------------------------------------
    QString text(int start, int end) const override {
        const QString& plain = Plain();
        start = std::clamp(start, 0, static_cast<int>(plain.size()));
        end = std::clamp(end, start, static_cast<int>(plain.size()));
        return plain.mid(start, end - start);
    }
    int characterCount() const override { return static_cast<int>(Plain().size()); }

    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* start,
                         int* end) const override {
        const QString& plain = Plain();
        const auto [s, e] = Around(plain, offset, boundary);
        return Piece(plain, s, e, start, end);
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int* start,
                             int* end) const override {
        const QString& plain = Plain();
        const int s = Around(plain, offset, boundary).first;
        if (s <= 0) return Piece(plain, 0, 0, start, end);
        const auto [before, beforeEnd] = Around(plain, s - 1, boundary);
        return Piece(plain, before, std::min(beforeEnd, s), start, end);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int* start,
                            int* end) const override {
        const QString& plain = Plain();
        const int e = Around(plain, offset, boundary).second;
        if (e >= plain.size())
            return Piece(plain, static_cast<int>(plain.size()), static_cast<int>(plain.size()), start, end);
        const auto [after, afterEnd] = Around(plain, e, boundary);
        return Piece(plain, std::max(after, e), afterEnd, start, end);
    }
    QString attributes(int, int* start, int* end) const override {
        *start = 0;
        *end = characterCount();
        return {};
    }

    // ---- the cursor and the selection ------------------------------------------------------
    int cursorPosition() const override { return View()->textCursor().position(); }
    void setCursorPosition(int position) override {
        QTextCursor cursor = View()->textCursor();
        cursor.setPosition(Clamped(position));
        View()->setTextCursor(cursor);
    }
    int selectionCount() const override { return View()->textCursor().hasSelection() ? 1 : 0; }
    void selection(int index, int* start, int* end) const override {
        const QTextCursor cursor = View()->textCursor();
        *start = *end = 0;
        if (index != 0 || !cursor.hasSelection()) return;
        *start = cursor.selectionStart();
        *end = cursor.selectionEnd();
    }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int index) override {
        if (index != 0) return;
        QTextCursor cursor = View()->textCursor();
        cursor.clearSelection();
        View()->setTextCursor(cursor);
    }
    void setSelection(int index, int start, int end) override {
        if (index != 0) return;
        QTextCursor cursor = View()->textCursor();
        cursor.setPosition(Clamped(start));
        cursor.setPosition(Clamped(end), QTextCursor::KeepAnchor);
        View()->setTextCursor(cursor);
    }

    // ---- places on screen ------------------------------------------------------------------
    QRect characterRect(int offset) const override {
        QTextCursor cursor(View()->document());
        cursor.setPosition(Clamped(offset));
        QRect place = View()->cursorRect(cursor);
        const QString& plain = Plain();
        if (offset >= 0 && offset < plain.size())
            place.setWidth(QFontMetrics(cursor.charFormat().font()).horizontalAdvance(plain[offset]));
        return place.translated(View()->viewport()->mapToGlobal(QPoint(0, 0)));
    }
    int offsetAtPoint(const QPoint& point) const override {
        const QPoint inside = View()->viewport()->mapFromGlobal(point);
        if (!View()->viewport()->rect().contains(inside)) return -1;
        return View()->cursorForPosition(inside).position();
    }
    void scrollToSubstring(int start, int end) override {
        QTextCursor cursor(View()->document());
        cursor.setPosition(Clamped(end));
        View()->setTextCursor(cursor);
        View()->ensureCursorVisible();
        cursor.setPosition(Clamped(start));
        View()->setTextCursor(cursor);
        View()->ensureCursorVisible();
    }

private:
    QMetaObject::Connection changed;
    mutable std::optional<QString> cachedText;  // the plain text of the content shown

    HelpView* View() const { return static_cast<HelpView*>(widget()); }
    const QString& Plain() const {
        if (!cachedText) cachedText = PlainText(*View()->document());
        return *cachedText;
    }
    int Clamped(int position) const {
        return std::clamp(position, 0, std::max(0, View()->document()->characterCount() - 1));
    }

    static QString Piece(const QString& plain, int s, int e, int* start, int* end) {
        *start = s;
        *end = e;
        return plain.mid(s, e - s);
    }

    // The piece of the given kind that holds offset: [first, last).
    std::pair<int, int> Around(const QString& plain, int offset,
                               QAccessible::TextBoundaryType boundary) const {
        const int size = static_cast<int>(plain.size());
        offset = std::clamp(offset, 0, size);
        switch (boundary) {
            case QAccessible::CharBoundary: return {offset, std::min(offset + 1, size)};
            case QAccessible::WordBoundary: return Segment(plain, offset, QTextBoundaryFinder::Word);
            case QAccessible::SentenceBoundary: return Segment(plain, offset, QTextBoundaryFinder::Sentence);
            case QAccessible::ParagraphBoundary: {
                const int first =
                    offset == 0 ? 0 : static_cast<int>(plain.lastIndexOf(QLatin1Char('\n'), offset - 1)) + 1;
                const int lineEnd = static_cast<int>(plain.indexOf(QLatin1Char('\n'), offset));
                return {first, lineEnd < 0 ? size : lineEnd + 1};
            }
            case QAccessible::LineBoundary: {
                // A line as laid out on screen, with the line break that ends it.
                QTextCursor cursor(View()->document());
                cursor.setPosition(Clamped(offset));
                cursor.movePosition(QTextCursor::StartOfLine);
                const int first = cursor.position();
                cursor.movePosition(QTextCursor::EndOfLine);
                int last = std::min(std::max(cursor.position(), first), size);
                if (last < size && plain[last] == QLatin1Char('\n')) ++last;
                if (last <= offset && offset < size) last = offset + 1;
                return {std::min(first, offset), last};
            }
            case QAccessible::NoBoundary: break;
        }
        return {0, size};
    }

    // A word or a sentence, found within the paragraph that holds offset: neither runs past one.
    static std::pair<int, int> Segment(const QString& plain, int offset,
                                       QTextBoundaryFinder::BoundaryType type) {
        const int first =
            offset == 0 ? 0 : static_cast<int>(plain.lastIndexOf(QLatin1Char('\n'), offset - 1)) + 1;
        const qsizetype lineEnd = plain.indexOf(QLatin1Char('\n'), offset);
        const int last = lineEnd < 0 ? static_cast<int>(plain.size()) : static_cast<int>(lineEnd) + 1;
        const QString paragraph = plain.mid(first, last - first);
        QTextBoundaryFinder finder(type, paragraph);
        finder.setPosition(offset - first);
        const qsizetype start =
            finder.isAtBoundary() ? offset - first : std::max<qsizetype>(finder.toPreviousBoundary(), 0);
        finder.setPosition(start);
        const qsizetype next = finder.toNextBoundary();
        return {first + static_cast<int>(start), next < 0 ? last : first + static_cast<int>(next)};
    }
};

QAccessibleInterface* HelpViewFactory(const QString&, QObject* object) {
    auto* view = dynamic_cast<HelpView*>(object);
    return view ? new HelpViewAccessible(view) : nullptr;
}

}  // namespace

QTextBrowser* NewHelpView(QWidget* parent) {
    static const bool installed = [] {
        QAccessible::installFactory(HelpViewFactory);
        return true;
    }();
    (void)installed;
    return new HelpView(parent);
}

}  // namespace layer
