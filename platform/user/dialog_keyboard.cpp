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

namespace {

bool IsLabelKind(HWND item) { return item->control == HWND__::Static || item->control == HWND__::GroupBox; }

// Whether a label stands to the left of a control, on its line.
bool OnItsLine(const QRect& label, const QRect& control) {
    const int middle = control.center().y();
    return label.right() <= control.left() && label.top() <= middle && label.bottom() >= middle;
}

// A static text that shows a value the program writes (a count, a week's distance, a
// run's time) rather than a label: one with an id of its own that has a border, stands in
// a group box, or has a label to its left on its line.
bool ShowsValue(HWND item, const std::vector<HWND>& items) {
    if (item->control != HWND__::Static || item->id == -1 || !item->widget) return false;
    if (item->style & WS_BORDER) return true;
    const QRect r = item->widget->geometry();
    for (HWND other : items) {
        if (other == item || !other->widget) continue;
        const QRect o = other->widget->geometry();
        if (other->control == HWND__::GroupBox && o.contains(r)) return true;
        if (other->control == HWND__::Static && other->id == -1 && OnItsLine(o, r)) return true;
    }
    return false;
}

// The label of a control: the group box it stands in, else the nearest label on its line
// to its left or just above and over it, as a reader of the dialog would pair them; a
// shown value takes the label on its line first (a row of figures). Under a shown value
// the label is that value's own (a column of weekly distances under one head).
HWND LabelOf(HWND item, const std::vector<HWND>& items) {
    const QRect r = item->widget->geometry();
    HWND left = nullptr, above = nullptr;
    int leftBest = std::numeric_limits<int>::max(), aboveBest = leftBest;
    for (HWND other : items) {
        if (other == item || !other->widget || !IsLabelKind(other)) continue;
        const QRect l = other->widget->geometry();
        if (other->control == HWND__::GroupBox) {
            if (l.contains(r)) return other;
            continue;
        }
        if (l.bottom() <= r.top() && l.left() < r.right() && l.right() > r.left() &&
            r.top() - l.bottom() < aboveBest) {
            aboveBest = r.top() - l.bottom();
            above = other;
        } else if (OnItsLine(l, r) && !other->shownValue && r.left() - l.right() < leftBest) {
            leftBest = r.left() - l.right();
            left = other;
        }
    }
    auto near = [](HWND label, int distance) {
        return label && distance <= 3 * label->widget->fontMetrics().height();
    };
    // A shown value's label on its line is its own however far the column of figures stands
    // from the column of labels (a row of figures with a short label).
    if (left && item->shownValue) return left;
    if (near(left, leftBest) && (!near(above, aboveBest) || leftBest < aboveBest)) return left;
    if (!near(above, aboveBest)) return nullptr;
    return above->shownValue ? above->nameLabel : above;
}

// A label's text as it is spoken: no mnemonic mark, no closing colon, one space between words.
QString Spoken(const QString& text) {
    QString plain;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&') && i + 1 < text.size()) ++i;
        plain += text[i];
    }
    plain = plain.simplified();
    if (plain.endsWith(QLatin1Char(':'))) plain.chop(1);
    return plain;
}

void NameAfterLabel(HWND item) {
    if (!Live(item->nameLabel) || !item->widget) return;
    const QString label = Spoken(WindowTextOf(item->nameLabel));
    if (!item->shownValue) {
        item->widget->setAccessibleName(label);
        return;
    }
    const QString value = WindowTextOf(item).simplified();
    item->widget->setAccessibleName(
        value.isEmpty() || label.isEmpty() ? label + value : label + QStringLiteral(": ") + value);
}

}  // namespace

void NameInputsByLabels(HWND dlg) {
    if (!Live(dlg)) return;
    for (HWND item : dlg->items) item->shownValue = ShowsValue(item, dlg->items);
    for (HWND item : dlg->items) {
        const bool named = item->control == HWND__::Edit || item->control == HWND__::ListBox ||
                           item->control == HWND__::ScrollBar || item->shownValue;
        if (!named || !item->widget || !item->widget->accessibleName().isEmpty()) continue;
        item->nameLabel = LabelOf(item, dlg->items);
        NameAfterLabel(item);
    }
}

void LabelTextChanged(HWND label) {
    HWND dlg = Live(label) ? Live(label->parent) : nullptr;
    if (!dlg || dlg->kind != HWND__::Dialog) return;
    for (HWND item : dlg->items)
        if (item->nameLabel == label || (item == label && item->shownValue)) NameAfterLabel(item);
}

}  // namespace layer
