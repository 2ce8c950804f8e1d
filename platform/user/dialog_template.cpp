// Finding dialog templates and menus by name, and the dialog units: positions and sizes of
// a template are converted to pixels with the base units of the dialog's font, so every
// dialog keeps its designed proportions whatever font the desktop gives.
#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <cmath>

#include "platform/user/window_internal.h"

namespace {

std::vector<const DialogTemplate*>& TestDialogs() {
    static std::vector<const DialogTemplate*> dialogs;
    return dialogs;
}

std::vector<const MenuTemplate*>& TestMenus() {
    static std::vector<const MenuTemplate*> menus;
    return menus;
}

bool registered = [] {
    layer::OnReset([] {
        TestDialogs().clear();
        TestMenus().clear();
    });
    return true;
}();

}  // namespace

namespace layer {

const DialogTemplate* FindDialogTemplate(LPCSTR name) {
    if (!name || IS_INTRESOURCE(name)) return nullptr;
    const std::string key = Upper(name);
    for (const DialogTemplate* t : TestDialogs())
        if (Upper(t->name) == key) return t;
    for (const DialogTemplate& t : ProgramDialogs())
        if (Upper(t.name) == key) return &t;
    return nullptr;
}

const MenuTemplate* FindMenuTemplate(LPCSTR name) {
    if (!name || IS_INTRESOURCE(name)) return nullptr;
    const std::string key = Upper(name);
    for (const MenuTemplate* t : TestMenus())
        if (Upper(t->name) == key) return t;
    for (const MenuTemplate& t : ProgramMenus())
        if (Upper(t.name) == key) return &t;
    return nullptr;
}

// The classic system font that the templates were drawn for had a cell of 8 by 16 pixels.
// Liberation Sans at 14 pixels measures the same way (8 by 16): its base units give every
// dialog the size it was designed at, and a dialog's paint DC reports it, so what a dialog
// procedure places by the font's metrics lands where its template expects.
static constexpr const char* SYSTEM_FACE = "Liberation Sans";
static constexpr int SYSTEM_UNIT_PIXELS = 14;
// The controls' texts are a pixel smaller: the modern face is a little wider than the
// classic bitmap font in places, and the templates' texts were fitted to their boxes.
static constexpr int SYSTEM_TEXT_PIXELS = 13;

static bool IsSystemFont(const DialogTemplate& dialog) {
    return !dialog.fontFace || !*dialog.fontFace || Upper(dialog.fontFace) == "SYSTEM";
}

static QFont SystemFont(int pixels) {
    QFont font(QString::fromLatin1(SYSTEM_FACE));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixels);
    return font;
}

QFont DialogFont(const DialogTemplate& dialog) {
    // "System" is the platform's own dialog font, whatever size the template names.
    if (IsSystemFont(dialog)) return SystemFont(SYSTEM_TEXT_PIXELS);
    QFont font(QString::fromLatin1(dialog.fontFace));
    if (dialog.fontPoints > 0) font.setPointSize(dialog.fontPoints);
    return font;
}

QFont DialogUnitsFont(const DialogTemplate& dialog) {
    if (IsSystemFont(dialog)) return SystemFont(SYSTEM_UNIT_PIXELS);
    return DialogFont(dialog);
}

HFONT CreateDialogPaintFont(const QFont& font) {
    const QFontInfo info(font);
    return CreateFont(-info.pixelSize(), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, 0, 0, 0, 0, 0,
                      font.family().toLatin1().constData());
}

QSizeF DialogBaseUnits(const QFont& font) {
    // The average width of the 52 letters and the height of the font. The width stays a
    // fraction: rounded to whole pixels it would lose up to a twentieth of every box, and a
    // date would no longer fit in the box drawn for it.
    const QFontMetricsF metrics(font);
    const qreal letters =
        metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    return {std::max<qreal>(1, letters / 52), std::max<qreal>(1, std::ceil(metrics.height()))};
}

static int Scale(int units, qreal base, int divisor) {
    // Rounded to the nearest pixel, as the platform's MulDiv does.
    return static_cast<int>(std::lround(units * base / divisor));
}

QRect DialogUnitsToPixels(const QRect& units, QSizeF base) {
    return {Scale(units.x(), base.width(), 4), Scale(units.y(), base.height(), 8),
            Scale(units.width(), base.width(), 4), Scale(units.height(), base.height(), 8)};
}

}  // namespace layer

namespace scripted {
void AddTestDialog(const DialogTemplate& dialog) { TestDialogs().push_back(&dialog); }
void AddTestMenu(const MenuTemplate& menu) { TestMenus().push_back(&menu); }
}  // namespace scripted
