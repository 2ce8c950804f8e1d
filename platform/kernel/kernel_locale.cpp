// The desktop's locale, as far as the program asks for it: the measurement system.
#include <QLocale>

#include "platform/layer.h"

int GetLocaleInfo(LCID, LCTYPE type, LPSTR data, int size) {
    if (type != LOCALE_IMEASURE || !data || size < 2) return 0;
    // Tests choose the answer; the program asks the desktop.
    int measure = layer::Script().measureSystem;
    // The "C" locale names no country: Qt calls it metric, but a desktop that sets no locale
    // gets the log's own unit, miles, as the log's files have it.
    if (measure < 0) {
        const QLocale desktop = QLocale::system();
        measure =
            desktop.language() != QLocale::C && desktop.measurementSystem() == QLocale::MetricSystem ? 0 : 1;
    }
    data[0] = measure == 0 ? '0' : '1';
    data[1] = '\0';
    return 2;
}
