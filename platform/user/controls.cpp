// The controls of a dialog, built from the class and style of a template item: buttons,
// static texts, frames and icons, edits, list boxes and scroll bars; their texts; and what
// a button click tells the dialog.
#include <QGroupBox>
#include <QHelpEvent>
#include <QLabel>
#include <QPainter>
#include <QToolTip>
#include <algorithm>

#include "platform/user/controls_widgets.h"

namespace layer {

// Clicks pass through the shape to whatever lies under it, since it is only a picture.
ShapeControl::ShapeControl(bool fill, QWidget* parent) : QWidget(parent), filled(fill) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

// The shape takes the palette's text colour. An outline is drawn on a rectangle one pixel smaller,
// because a 1-pixel pen on drawRect reaches one pixel past the right and bottom: for a 20 by 10
// widget the frame runs from 0 to 19 and from 0 to 9.
void ShapeControl::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QColor black = palette().color(QPalette::WindowText);
    if (filled) {
        painter.fillRect(rect(), black);
        return;
    }
    painter.setPen(black);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

// What a screen reader says of an icon: its picture's name in words, "RIGHT_HAND" and
// "right_hand" as "Right hand", "DefaultIcon" as "Default icon". An icon of a dialog is a
// picture beside its text, and without a name a screen reader would call it only "image".
static QString IconSpokenName(LPCSTR name) {
    // An integer resource has no name, so it yields an empty string and the icon gets no spoken
    // name.
    const QString resource = name && !IS_INTRESOURCE(name) ? FromAnsi(name) : QString();
    QString words;
    for (qsizetype i = 0; i < resource.size(); ++i) {
        const QChar c = resource[i];
        if (c == QLatin1Char('_')) {
            words += QLatin1Char(' ');
            continue;
        }
        if (c.isUpper() && i > 0 && resource[i - 1].isLower()) words += QLatin1Char(' ');
        words += c.toLower();
    }
    // simplified drops leading and trailing spaces and folds runs of them, so "__A" gives "  a",
    // then "a", and the result is "A".
    words = words.simplified();
    if (!words.isEmpty()) words[0] = words[0].toUpper();
    return words;
}

// Only a tool tip event is handled here. The tip shows the whole line only when the text runs past
// the viewport's right edge; for example, a line starting at 0 whose text is 250 pixels wide in a
// 200-pixel viewport gets one. Returning true keeps Qt from showing a tip of its own.
bool ListControl::viewportEvent(QEvent* event) {
    if (event->type() != QEvent::ToolTip) return QListWidget::viewportEvent(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    const QListWidgetItem* item = itemAt(help->pos());
    const QRect line = item ? visualItemRect(item) : QRect();
    if (item && line.left() + fontMetrics().horizontalAdvance(item->text()) > viewport()->width())
        QToolTip::showText(help->globalPos(), item->text(), viewport(), line);
    else
        QToolTip::hideText();
    return true;
}

// cls must already be upper case, as CreateControl makes it. The low 4 bits of a button's style
// pick its kind, and any type not named here, BS_DEFPUSHBUTTON among them, is a push button;
// statics use the low 5 bits. An unknown class yields NotAControl.
static HWND__::ControlKind KindOf(const std::string& cls, DWORD style) {
    if (cls == "BUTTON") {
        switch (style & 0x0F) {
            case BS_RADIOBUTTON:
            case BS_AUTORADIOBUTTON: return HWND__::RadioButton;
            case BS_CHECKBOX:
            case BS_AUTOCHECKBOX: return HWND__::CheckBox;
            case BS_GROUPBOX: return HWND__::GroupBox;
            default: return HWND__::PushButton;
        }
    }
    if (cls == "STATIC") {
        switch (style & 0x1F) {
            case SS_ICON: return HWND__::Icon;
            case SS_BLACKRECT:
            case SS_BLACKFRAME: return HWND__::Frame;
            default: return HWND__::Static;
        }
    }
    if (cls == "EDIT") return HWND__::Edit;
    if (cls == "LISTBOX") return HWND__::ListBox;
    if (cls == "SCROLLBAR") return HWND__::ScrollBar;
    return HWND__::NotAControl;
}

// Each clickable button reports its clicks to ControlClicked through the handle captured in its
// lambda. NotAControl never reaches here, because CreateControl turns it away first.
static QWidget* MakeWidget(HWND control, QWidget* client, const DialogItemTemplate& item) {
    const QString text = FromAnsi(item.text);
    const DWORD style = item.style;
    switch (control->control) {
        case HWND__::PushButton: {
            auto* button = new PushControl(text, false, client);
            button->setAutoDefault(false);  // Enter is the dialog manager's (DialogKey)
            button->setDefault((style & 0x0F) == BS_DEFPUSHBUTTON);
            QObject::connect(button, &QPushButton::clicked, [control] { ControlClicked(control); });
            return button;
        }
        case HWND__::RadioButton: {
            // Qt would make every radio button with the same parent exclusive. Here groups follow
            // the template instead, and ControlClicked unchecks the group's other buttons.
            auto* radio = new RadioControl(text, (style & 0x0F) == BS_AUTORADIOBUTTON, client);
            radio->setAutoExclusive(false);  // groups follow the template, not the parent
            QObject::connect(radio, &QAbstractButton::clicked, [control] { ControlClicked(control); });
            return radio;
        }
        case HWND__::CheckBox: {
            auto* box = new CheckControl(text, (style & 0x0F) == BS_AUTOCHECKBOX, client);
            QObject::connect(box, &QAbstractButton::clicked, [control] { ControlClicked(control); });
            return box;
        }
        case HWND__::GroupBox: {
            // The group box neither takes clicks nor focus, so the controls lying over it get
            // them.
            auto* group = new QGroupBox(text, client);
            group->setAttribute(Qt::WA_TransparentForMouseEvents);
            group->setFocusPolicy(Qt::NoFocus);
            return group;
        }
        case HWND__::Static: {
            auto* label = new QLabel(client);
            label->setTextFormat(Qt::PlainText);
            label->setWordWrap(true);
            // The low 4 bits choose the horizontal alignment, and any value but SS_CENTER or
            // SS_RIGHT aligns left; the text always sits at the top.
            const DWORD align = style & 0x0F;
            label->setAlignment(Qt::AlignTop | (align == SS_CENTER  ? Qt::AlignHCenter
                                                : align == SS_RIGHT ? Qt::AlignRight
                                                                    : Qt::AlignLeft));
            if (style & WS_BORDER) {
                label->setFrameShape(QFrame::Box);
                label->setLineWidth(1);
            }
            label->setText(text);
            return label;
        }
        // SS_BLACKRECT gives a filled shape and SS_BLACKFRAME an outline.
        case HWND__::Frame: return new ShapeControl((style & 0x1F) == SS_BLACKRECT, client);
        case HWND__::Icon: {
            auto* label = new QLabel(client);
            // An icon item's text is the name of its picture, not a caption.
            label->setPixmap(IconPixmap(item.text));
            label->setAccessibleName(IconSpokenName(item.text));
            return label;
        }
        case HWND__::Edit: {
            // Without ES_AUTOVSCROLL a multi-line edit refuses typing beyond its height, and
            // without ES_AUTOHSCROLL a one-line edit refuses typing beyond its width.
            const bool multi = style & ES_MULTILINE;
            QWidget* edit = nullptr;
            if (multi) {
                auto* box = new TextEditControl(!(style & ES_AUTOVSCROLL), client);
                box->setVerticalScrollBarPolicy(style & WS_VSCROLL ? Qt::ScrollBarAsNeeded
                                                                   : Qt::ScrollBarAlwaysOff);
                box->setFrameShape(style & WS_BORDER ? QFrame::StyledPanel : QFrame::NoFrame);
                box->setPlainText(text);
                edit = box;
            } else {
                auto* line = new LineEditControl(!(style & ES_AUTOHSCROLL), client);
                line->setFrame(style & WS_BORDER);
                line->setText(text);
                edit = line;
            }
            return edit;
        }
        case HWND__::ListBox: {
            auto* list = new ListControl(client);
            list->setSelectionMode(QAbstractItemView::SingleSelection);
            list->setSortingEnabled(false);
            list->setUniformItemSizes(true);
            // A long line is cut at the box's edge, not shortened with an ellipsis.
            list->setTextElideMode(Qt::ElideNone);
            list->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
            // With WS_HSCROLL a line wider than the box can be scrolled to.
            list->setHorizontalScrollBarPolicy(style & WS_HSCROLL ? Qt::ScrollBarAsNeeded
                                                                  : Qt::ScrollBarAlwaysOff);
            list->setFrameShape(style & WS_BORDER ? QFrame::StyledPanel : QFrame::NoFrame);
            // notify is read once, when the list is made. While the list's quiet flag is set,
            // selection changes send no notice; a double click sends one whenever notify is set.
            const bool notify = style & LBS_NOTIFY;
            QObject::connect(list, &QListWidget::itemSelectionChanged, [control, list, notify] {
                if (!list->quiet && notify) NotifyList(control, 1);  // LBN_SELCHANGE
            });
            QObject::connect(list, &QListWidget::itemDoubleClicked, [control, notify] {
                if (notify) NotifyList(control, 2);  // LBN_DBLCLK
            });
            return list;
        }
        // The scroll bar is given its handle to report to.
        case HWND__::ScrollBar: return new ScrollControl(control, client);
        case HWND__::NotAControl: break;
    }
    return nullptr;
}

HWND CreateControl(HWND dialog, QWidget* client, const DialogItemTemplate& item, QSizeF base,
                   const QFont& font) {
    // The class is upper-cased first, so a template's "Button" matches "BUTTON".
    const std::string cls = Upper(item.windowClass);
    const HWND__::ControlKind kind = KindOf(cls, item.style);
    if (kind == HWND__::NotAControl) return nullptr;
    // This installs the button accessibility factory before any button is made; the static in
    // InstallButtonAccessibility makes every later call do nothing.
    InstallButtonAccessibility();
    HWND control = NewWindow(HWND__::Control);
    control->control = kind;
    control->parent = dialog;
    control->id = item.id;
    control->style = item.style;
    QWidget* widget = MakeWidget(control, client, item);
    control->widget = widget;
    control->paintTarget = widget;
    Bind(control, widget);
    widget->setFont(font);

    // The template's dialog units are turned into pixels using base.
    QRect r = DialogUnitsToPixels(QRect(item.x, item.y, item.cx, item.cy), base);
    // An icon keeps the template's x and y but is always 32 by 32, whatever cx and cy say.
    if (kind == HWND__::Icon) r.setSize(QSize(32, 32));  // an icon sizes its control
    widget->setGeometry(r);

    // Keyboard: tab stops take focus by Tab and click, other inputs by click only.
    const bool input = kind == HWND__::PushButton || kind == HWND__::RadioButton ||
                       kind == HWND__::CheckBox || kind == HWND__::Edit || kind == HWND__::ListBox ||
                       kind == HWND__::ScrollBar;
    // Static texts, group boxes, frames and icons never take focus.
    if (!input)
        widget->setFocusPolicy(Qt::NoFocus);
    else
        widget->setFocusPolicy(item.style & WS_TABSTOP ? Qt::StrongFocus : Qt::ClickFocus);
    if (item.style & WS_DISABLED) widget->setEnabled(false);
    // Lowering puts the group box under its siblings, so the controls inside it draw over it and
    // stay clickable.
    if (kind == HWND__::GroupBox) widget->lower();  // a group box lies under what it groups
    widget->show();
    return control;
}

// The result is empty when the button or its dialog is gone, or when the button is not among the
// dialog's items. Given items [edit, R1 with WS_GROUP, R2, R3, R4 with WS_GROUP] and radio R3,
// first walks back to R1 and stops on its WS_GROUP; last stops at R4, so the group is R1, R2, R3.
std::vector<HWND> RadioGroup(HWND radio) {
    HWND dlg = Live(radio) ? Live(radio->parent) : nullptr;
    if (!dlg) return {};
    const auto& items = dlg->items;
    auto at = std::find(items.begin(), items.end(), radio);
    if (at == items.end()) return {};
    // A group is a run of consecutive radio buttons; WS_GROUP starts a new one.
    auto first = at;
    while (first != items.begin() && !((*first)->style & WS_GROUP) &&
           (*(first - 1))->control == HWND__::RadioButton)
        --first;
    auto last = at + 1;
    while (last != items.end() && (*last)->control == HWND__::RadioButton && !((*last)->style & WS_GROUP))
        ++last;
    return {first, last};
}

// A clicked button that is not an automatic radio button is only reported; checking it is left to
// the dialog.
void ControlClicked(HWND control) {
    if (!Live(control)) return;
    // An automatic radio button has checked itself; the others of its group give way.
    if (control->control == HWND__::RadioButton && (control->style & 0x0F) == BS_AUTORADIOBUTTON) {
        for (HWND other : RadioGroup(control))
            if (other != control && other->widget)
                static_cast<QAbstractButton*>(other->widget.data())->setChecked(false);
    }
    // The low word of wParam is the control's id and the high word is 0, the click code; lParam is
    // the control's handle.
    Deliver(control->parent, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(control->id), 0),  // BN_CLICKED
            reinterpret_cast<LPARAM>(control));
}

// code goes in the high word of wParam; the list's callers pass 1 for a selection change and 2 for
// a double click.
void NotifyList(HWND list, WORD code) {
    if (!Live(list)) return;
    Deliver(list->parent, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(list->id), code),
            reinterpret_cast<LPARAM>(list));
}

// ---- texts ------------------------------------------------------------------------------------

QString WindowTextOf(HWND window) {
    // A dead window, or one without a widget, gives an empty text. A window that is not a control
    // gives its title; lists, scroll bars, frames and icons give an empty text.
    if (!Live(window) || !window->widget) return {};
    QWidget* w = window->widget;
    switch (window->control) {
        case HWND__::NotAControl: return w->windowTitle();
        case HWND__::PushButton:
        case HWND__::RadioButton:
        case HWND__::CheckBox: return static_cast<QAbstractButton*>(w)->text();
        case HWND__::GroupBox: return static_cast<QGroupBox*>(w)->title();
        case HWND__::Static: return static_cast<QLabel*>(w)->text();
        case HWND__::Edit:
            if (auto* line = qobject_cast<QLineEdit*>(w)) return line->text();
            // A multi-line edit keeps its line breaks as the platform writes them.
            return static_cast<QTextEdit*>(w)->toPlainText().replace(QLatin1Char('\n'),
                                                                     QLatin1String("\r\n"));
        default: return {};
    }
}

void SetTextOf(HWND window, const QString& text) {
    if (!Live(window) || !window->widget) return;
    QWidget* w = window->widget;
    switch (window->control) {
        case HWND__::NotAControl: w->setWindowTitle(text); break;
        case HWND__::PushButton:
        case HWND__::RadioButton:
        case HWND__::CheckBox: static_cast<QAbstractButton*>(w)->setText(text); break;
        case HWND__::GroupBox:
            static_cast<QGroupBox*>(w)->setTitle(text);
            // Only group boxes and static texts call LabelTextChanged when their text changes.
            LabelTextChanged(window);
            break;
        case HWND__::Static: {
            // Unchanged texts are left alone: a dialog that sets its texts while it paints
            // must not make itself paint again.
            auto* label = static_cast<QLabel*>(w);
            if (label->text() == text) break;
            label->setText(text);
            LabelTextChanged(window);
            break;
        }
        case HWND__::Edit:
            if (auto* line = qobject_cast<QLineEdit*>(w)) {
                line->setText(text);
            } else {
                // Each "\r\n" becomes "\n", which undoes WindowTextOf; a lone "\r" is left in
                // place.
                QString plain = text;
                static_cast<QTextEdit*>(w)->setPlainText(
                    plain.replace(QLatin1String("\r\n"), QLatin1String("\n")));
            }
            break;
        case HWND__::Icon:
            // For an icon the text is taken as the picture's name; it is converted to ANSI for
            // both the picture and its spoken name.
            static_cast<QLabel*>(w)->setPixmap(IconPixmap(ToAnsi(text).c_str()));
            w->setAccessibleName(IconSpokenName(ToAnsi(text).c_str()));
            break;
        default: break;
    }
}

}  // namespace layer
