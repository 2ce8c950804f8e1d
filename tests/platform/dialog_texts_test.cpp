// Every text of every program dialog fits the box its template gives it, in the font the
// layer draws with: a label that wraps or a button whose text is cut is a layout fault the
// user sees at once.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QStyle>

#include "platform/user/window_internal.h"

namespace {

// Dialog procedure that returns nonzero only for WM_INITDIALOG and zero for every other message,
// so each template is shown with no program logic behind it.
BOOL PlainProc(HWND, UINT message, WPARAM, LPARAM) { return message == WM_INITDIALOG; }

// Why the control's text does not fit, or "" when it does.
std::string Misfit(HWND item) {
    QWidget* w = item->widget;
    const QFontMetrics m(w->font());
    const QStyle* style = w->style();
    // Mnemonic ampersands are not drawn, so they are removed before measuring; remove() drops
    // every '&' in the text.
    auto shown = [](QString text) { return text.remove(QLatin1Char('&')); };
    switch (item->control) {
        case HWND__::Static: {
            auto* label = static_cast<QLabel*>(w);
            // An empty label has nothing that could overflow.
            if (label->text().isEmpty()) return {};
            const QRect box = label->contentsRect();
            // With SS_NOPREFIX the ampersands are drawn as they stand, so the raw text is
            // measured.
            const QString text = item->style & SS_NOPREFIX ? label->text() : shown(label->text());
            // Wraps the text to the box's width inside a bound 10000 pixels tall, so the height is
            // whatever the wrapping needs; a single word wider than the box makes the needed width
            // exceed the box's width.
            const QRect need = m.boundingRect(QRect(0, 0, box.width(), 10000), Qt::TextWordWrap, text);
            // The label fits only if both the wrapped width and the wrapped height fit its
            // contents rectangle.
            if (need.width() <= box.width() && need.height() <= box.height()) return {};
            return "needs " + std::to_string(need.width()) + "x" + std::to_string(need.height()) + ", has " +
                   std::to_string(box.width()) + "x" + std::to_string(box.height());
        }
        case HWND__::PushButton:
        case HWND__::RadioButton:
        case HWND__::CheckBox:
        case HWND__::GroupBox: {
            // A group box keeps its text in title(), every other kind here keeps it in text().
            const QString text =
                shown(item->control == HWND__::GroupBox ? static_cast<QGroupBox*>(w)->title()
                                                        : static_cast<QAbstractButton*>(w)->text());
            if (text.isEmpty()) return {};
            int room = w->width();
            // A push button loses two frame widths plus the button margin: with a frame of 2 and a
            // margin of 6, an 80-pixel button leaves 70 for text.
            if (item->control == HWND__::PushButton)
                room -= 2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, w) +
                        style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, w);
            // Radio buttons and check boxes lose their indicator's width and the gap between
            // indicator and label.
            if (item->control == HWND__::RadioButton)
                room -= style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, w) +
                        style->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, w);
            if (item->control == HWND__::CheckBox)
                room -= style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, w) +
                        style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, w);
            // A group box title is given one space of padding on each side.
            if (item->control == HWND__::GroupBox) room -= 2 * m.horizontalAdvance(QLatin1Char(' '));
            const int need = m.horizontalAdvance(text);
            // Texts here are single lines: the width is checked against the room left, and the
            // font's line height against the widget's height.
            if (need <= room && m.height() <= w->height()) return {};
            return "needs " + std::to_string(need) + "x" + std::to_string(m.height()) + ", has " +
                   std::to_string(room) + "x" + std::to_string(w->height());
        }
        // Other control kinds are not checked.
        default: return {};
    }
}

TEST(DialogTexts, EveryTemplateTextFitsItsBox) {
    for (const DialogTemplate& t : ProgramDialogs()) {
        SCOPED_TRACE(t.name);
        bool inspected = false;
        // The inspector is queued before DialogBox opens; it runs once the dialog is up, checks
        // every item, and ends the dialog with 1.
        scripted::ScriptDialog(t.name, {scripted::Inspect([&](HWND dialog) {
                                   inspected = true;
                                   for (HWND item : dialog->items) {
                                       const std::string why = Misfit(item);
                                       // An empty reason means the text fits; on failure the
                                       // control's own text names it.
                                       EXPECT_EQ(why, "") << layer::ToAnsi(layer::WindowTextOf(item));
                                   }
                                   EndDialog(dialog, 1);
                               })});
        // A result of 1 shows the dialog was closed by the inspector's EndDialog.
        EXPECT_EQ(DialogBox(nullptr, t.name, nullptr, PlainProc), 1);
        // Guards against a dialog that closed without the inspector ever running.
        EXPECT_TRUE(inspected);
    }
    // Checked once after every template, so a scripted step that failed in any dialog still fails
    // the test.
    EXPECT_TRUE(scripted::Failures().empty());
}

}  // namespace
