// The keyboard and the screen reader in a dialog, beyond Enter: Esc and the close button,
// button grids (a month's days) that Tab reaches as one stop and the arrow keys walk, the
// focus a control tells its dialog of, and the names of edits and lists, taken from the
// static texts that label them.
#include <QLabel>
#include <QPushButton>
#include <algorithm>
#include <limits>

#include "platform/user/window_internal.h"

namespace layer {

void CancelDialog(HWND dlg) {
    if (!Live(dlg)) return;
    if (dlg->cancelButton != 0) {
        // The answer that changes nothing, pressed as the user would press it; a disabled
        // one cannot be.
        HWND button = GetDlgItem(dlg, dlg->cancelButton);
        if (button && button->widget && !button->widget->isEnabled()) return;
        Deliver(dlg, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(dlg->cancelButton), BN_CLICKED),
                reinterpret_cast<LPARAM>(button));
        return;
    }
    Deliver(dlg, WM_COMMAND, MAKEWPARAM(IDCANCEL, 0), reinterpret_cast<LPARAM>(GetDlgItem(dlg, IDCANCEL)));
}

// ---- button grids -----------------------------------------------------------------------------

std::vector<HWND> ButtonGrid(HWND control) {
    HWND dlg = Live(control) ? Live(control->parent) : nullptr;
    if (!dlg || control->control != HWND__::PushButton) return {};
    const auto& items = dlg->items;
    auto at = std::find(items.begin(), items.end(), control);
    if (at == items.end()) return {};
    auto isMember = [](HWND item) {
        return item->control == HWND__::PushButton && !(item->style & (WS_GROUP | WS_TABSTOP));
    };
    auto first = at;
    while (first != items.begin() && isMember(*first)) --first;
    if ((*first)->control != HWND__::PushButton || !((*first)->style & WS_GROUP)) return {};
    auto last = first + 1;
    while (last != items.end() && isMember(*last)) ++last;
    if (last - first < 2 || at >= last) return {};
    return {first, last};
}

static bool Usable(HWND item) {
    return item->widget && item->widget->isEnabled() && !item->widget->isHidden();
}

void UpdateGridStops(HWND dlg) {
    if (!Live(dlg)) return;
    for (HWND item : dlg->items) {
        if (!(item->style & WS_GROUP)) continue;
        const std::vector<HWND> grid = ButtonGrid(item);
        if (grid.empty()) continue;
        HWND& holder = grid.front()->gridFocus;
        if (!holder || std::find(grid.begin(), grid.end(), holder) == grid.end() || !Usable(holder)) {
            holder = nullptr;
            for (HWND member : grid)
                if (Usable(member)) {
                    holder = member;
                    break;
                }
        }
        for (HWND member : grid)
            if (member->widget)
                member->widget->setFocusPolicy(member == holder ? Qt::StrongFocus : Qt::ClickFocus);
    }
}

bool GridArrow(HWND control, int key) {
    const std::vector<HWND> grid = ButtonGrid(control);
    if (grid.empty()) return false;
    const auto at = std::find(grid.begin(), grid.end(), control);
    HWND next = nullptr;
    if (key == Qt::Key_Left || key == Qt::Key_Right) {
        // Along the rows, from the end of one row to the start of the next.
        const bool forward = key == Qt::Key_Right;
        for (auto it = at;;) {
            if (forward ? it + 1 == grid.end() : it == grid.begin()) break;
            it = forward ? it + 1 : it - 1;
            if (Usable(*it)) {
                next = *it;
                break;
            }
        }
    } else {
        // Up and down the column the button stands in: the nearest enabled button there.
        const QRect from = control->widget->geometry();
        int best = std::numeric_limits<int>::max();
        for (HWND member : grid) {
            if (member == control || !Usable(member)) continue;
            const QRect r = member->widget->geometry();
            if (r.left() != from.left()) continue;
            const int distance = key == Qt::Key_Down ? r.top() - from.top() : from.top() - r.top();
            if (distance > 0 && distance < best) {
                best = distance;
                next = member;
            }
        }
    }
    if (next) next->widget->setFocus(Qt::TabFocusReason);
    return true;
}

void ControlFocused(HWND control) {
    if (!Live(control) || control->kind != HWND__::Control) return;
    if (const std::vector<HWND> grid = ButtonGrid(control); !grid.empty()) {
        grid.front()->gridFocus = control;
        UpdateGridStops(control->parent);
    }
    if (control->control == HWND__::PushButton && (control->style & BS_NOTIFY))
        Deliver(control->parent, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(control->id), BN_SETFOCUS),
                reinterpret_cast<LPARAM>(control));
}

// ---- names ------------------------------------------------------------------------------------

void NameInputsByLabels(HWND dlg) {
    if (!Live(dlg)) return;
    std::vector<QLabel*> labels;
    for (HWND item : dlg->items)
        if (item->control == HWND__::Static)
            if (auto* label = qobject_cast<QLabel*>(item->widget.data()); label && !label->text().isEmpty())
                labels.push_back(label);
    for (HWND item : dlg->items) {
        if (item->control != HWND__::Edit && item->control != HWND__::ListBox) continue;
        QWidget* input = item->widget;
        if (!input || !input->accessibleName().isEmpty()) continue;
        if (std::any_of(labels.begin(), labels.end(), [&](QLabel* l) { return l->buddy() == input; }))
            continue;
        // The static text just above the input and over it, or on its line to its left: the
        // nearest one, as a reader of the dialog would pair them.
        const QRect r = input->geometry();
        QLabel* nearest = nullptr;
        int best = std::numeric_limits<int>::max();
        for (QLabel* label : labels) {
            const QRect l = label->geometry();
            int distance = std::numeric_limits<int>::max();
            if (l.bottom() <= r.top() && l.left() < r.right() && l.right() > r.left())
                distance = r.top() - l.bottom();
            else if (l.right() <= r.left() && l.top() < r.bottom() && l.bottom() > r.top())
                distance = r.left() - l.right();
            if (distance < best) {
                best = distance;
                nearest = label;
            }
        }
        if (nearest && best <= 3 * nearest->fontMetrics().height())
            input->setAccessibleName(
                nearest->text().remove(QLatin1Char('&')).remove(QLatin1Char(':')).trimmed());
    }
}

}  // namespace layer
