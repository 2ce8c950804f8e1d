// How a dialog's list box shows its lines: the font it draws them in and where a character
// of a line lands, for the lists that line their columns up with spaces.
#pragma once

#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QStyle>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/layer.h"
#include "platform/platform.h"

struct ListLook {
    std::string family;
    bool fixedPitch = false;
    int pixelSize = 0;
    int dialogTextPixels = 0;  // the size of the dialog's own texts
};

inline QListWidget* ListWidget(HWND dialog, int listId) {
    return qobject_cast<QListWidget*>(layer::WidgetOf(GetDlgItem(dialog, listId)));
}

inline ListLook LookOf(HWND dialog, int listId) {
    QListWidget* list = ListWidget(dialog, listId);
    if (!list) return {};
    const QFontInfo font(list->font());
    return {font.family().toStdString(), font.fixedPitch(), font.pixelSize(),
            QFontInfo(layer::WidgetOf(dialog)->font()).pixelSize()};
}

// The x in the list where the character at `column` of line `line` is drawn.
inline int ColumnX(HWND dialog, int listId, int line, int column) {
    QListWidget* list = ListWidget(dialog, listId);
    if (!list || line >= list->count()) return -1;
    QListWidgetItem* item = list->item(line);
    return list->visualItemRect(item).x() +
           QFontMetrics(list->font()).horizontalAdvance(item->text().left(column));
}

// Where the character at `column` of line `line` is drawn, in screen coordinates: the item
// delegate draws a line's text a focus-frame margin and a pixel inside its item.
inline int LineTextX(HWND dialog, int listId, int line, int column) {
    QListWidget* list = ListWidget(dialog, listId);
    if (!list || line >= list->count()) return -1;
    QListWidgetItem* item = list->item(line);
    const int margin = list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1;
    return list->viewport()->mapToGlobal(list->visualItemRect(item).topLeft()).x() + margin +
           QFontMetrics(list->font()).horizontalAdvance(item->text().left(column));
}

inline QLabel* LabelOf(HWND dialog, int id) {
    return qobject_cast<QLabel*>(layer::WidgetOf(GetDlgItem(dialog, id)));
}

// The same for the first line of a static text, left-aligned and without a frame.
inline int StaticTextX(HWND dialog, int id, int column) {
    QLabel* label = LabelOf(dialog, id);
    if (!label) return -1;
    return label->mapToGlobal(label->contentsRect().topLeft()).x() +
           QFontMetrics(label->font()).horizontalAdvance(label->text().left(column));
}

// The words drawn in a band of the dialog's window as it shows on the screen: the spans of
// pixel columns holding ink (any colour but the band's commonest), a gap of at least `gap`
// pixels parting two words. In screen x.
inline std::vector<std::pair<int, int>> InkWords(HWND dialog, QRect bandOnScreen, int gap) {
    QWidget* top = layer::WidgetOf(dialog)->window();
    const QImage picture = top->grab().toImage();
    const QRect band =
        QRect(top->mapFromGlobal(bandOnScreen.topLeft()), bandOnScreen.size()) & picture.rect();
    std::map<QRgb, int> counts;
    for (int y = band.top(); y <= band.bottom(); ++y)
        for (int x = band.left(); x <= band.right(); ++x) ++counts[picture.pixel(x, y)];
    QRgb background = 0;
    int most = 0;
    for (const auto& [colour, count] : counts)
        if (count > most) most = count, background = colour;
    std::vector<std::pair<int, int>> words;
    int blank = gap;
    for (int x = band.left(); x <= band.right(); ++x) {
        bool ink = false;
        for (int y = band.top(); y <= band.bottom() && !ink; ++y) ink = picture.pixel(x, y) != background;
        if (!ink) {
            ++blank;
            continue;
        }
        const int screenX = top->mapToGlobal(QPoint(x, 0)).x();
        if (blank >= gap || words.empty())
            words.push_back({screenX, screenX});
        else
            words.back().second = screenX;
        blank = 0;
    }
    return words;
}

// The band of a list's line on the screen, two pixels inside its item (clear of a focus
// frame), and the band of a static text's first line.
inline QRect LineBand(HWND dialog, int listId, int line) {
    QListWidget* list = ListWidget(dialog, listId);
    const QRect item = list->visualItemRect(list->item(line)).adjusted(2, 2, -2, -2);
    return QRect(list->viewport()->mapToGlobal(item.topLeft()), item.size());
}
inline QRect StaticBand(HWND dialog, int id) {
    QLabel* label = LabelOf(dialog, id);
    const QRect first(label->contentsRect().topLeft(),
                      QSize(label->contentsRect().width(), QFontMetrics(label->font()).height()));
    return QRect(label->mapToGlobal(first.topLeft()), first.size());
}

// What the user sees of a list's heads and its last line: their texts, fonts, where the
// characters of given columns are drawn, and the last word drawn in each row. The last
// line, since the current line of a list with the focus is drawn highlighted.
struct HeadsSeen {
    std::string headText, lineText;
    ListLook headLook, lineLook;
    std::vector<int> headX, lineX;  // per column asked for
    std::pair<int, int> lastHeadWord, lastLineWord;
};

inline HeadsSeen SeeHeads(HWND dialog, int headId, int listId, const std::vector<int>& columns) {
    HeadsSeen seen;
    QLabel* label = LabelOf(dialog, headId);
    QListWidget* list = ListWidget(dialog, listId);
    if (!label || !list || list->count() == 0) return seen;
    seen.headText = label->text().toStdString();
    const int line = list->count() - 1;
    seen.lineText = list->item(line)->text().toStdString();
    const QFontInfo headFont(label->font());
    seen.headLook = {headFont.family().toStdString(), headFont.fixedPitch(), headFont.pixelSize(), 0};
    seen.lineLook = LookOf(dialog, listId);
    seen.lineLook.dialogTextPixels = 0;
    for (int column : columns) {
        seen.headX.push_back(StaticTextX(dialog, headId, column));
        seen.lineX.push_back(LineTextX(dialog, listId, line, column));
    }
    const int gap = QFontMetrics(list->font()).horizontalAdvance(QLatin1Char(' ')) / 2 + 1;
    const auto headWords = InkWords(dialog, StaticBand(dialog, headId), gap);
    const auto lineWords = InkWords(dialog, LineBand(dialog, listId, line), gap);
    if (!headWords.empty()) seen.lastHeadWord = headWords.back();
    if (!lineWords.empty()) seen.lastLineWord = lineWords.back();
    return seen;
}
