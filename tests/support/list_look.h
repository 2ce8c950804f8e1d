// How a dialog's list box shows its lines: the font it draws them in and where a character
// of a line lands, for the lists that line their columns up with spaces.
#pragma once

#include <QFontInfo>
#include <QFontMetrics>
#include <QListWidget>
#include <string>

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
