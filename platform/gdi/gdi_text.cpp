// Fonts and text: the classic font request resolved to a Qt font on the DC's device, its
// metrics, and text placed by the top-left corner of its character cell.
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QHash>
#include <QPaintEngine>
#include <QPainter>
#include <QRawFont>
#include <QSet>
#include <QStaticText>
#include <algorithm>
#include <array>
#include <cstring>
#include <map>
#include <tuple>

#include "platform/gdi/gdi_state.h"

namespace layer::gdi {

namespace {

int CellHeight(QFont font, int pixels) {
    font.setPixelSize(pixels);
    QFontMetrics m(font);
    return m.ascent() + m.descent();
}

// A positive height asks for the whole cell (ascent + descent): the largest character size
// whose cell fits. Remembered, since fonts are made afresh at every paint.
int PixelsForCell(const QFont& font, int cell) {
    using Key = std::tuple<QString, int, int, bool>;
    static std::map<Key, int> known;
    Key key{font.family(), font.weight(), cell, font.italic()};
    if (auto it = known.find(key); it != known.end()) return it->second;
    int measured = CellHeight(font, cell);
    int pixels = measured > 0 ? std::max(1, cell * cell / measured) : cell;
    while (pixels > 1 && CellHeight(font, pixels) > cell) --pixels;
    while (CellHeight(font, pixels + 1) <= cell) ++pixels;
    known.emplace(key, pixels);
    return pixels;
}

// The family Qt is asked for when the program names a face. A face the system lacks sends
// Qt to the font configuration for a list of fallbacks, a sort of every installed font that
// costs about as much as drawing all of a graph's lines. For the faces that have metric
// twins, the aliases the font configuration ships put the twins ahead of every other face,
// so where one twin is installed it is the face Qt falls back to: asked for by name, Qt
// finds it at once and draws it exactly as it would have. A face that is installed, has no
// twin here, or has several installed (their order is the configuration's to say), is
// asked for as it is.
QString FamilyFor(const std::string& face) {
    static const struct {
        const char* face;
        std::array<const char*, 4> twins;
    } metricTwins[] = {
        {"Courier New", {"Cousine", "Liberation Mono", "Cumberland", "Cumberland AMT"}},
    };
    const QString asked = QString::fromLatin1(face.c_str());
    for (const auto& alias : metricTwins) {
        if (asked.compare(QLatin1String(alias.face), Qt::CaseInsensitive) != 0) continue;
        // Installed faces do not change under a running program: looked up once.
        static const QStringList installed = QFontDatabase::families();
        // A family that more than one foundry makes is listed once for each, as "Family [Foundry]".
        auto find = [](QLatin1String family) {
            for (const QString& listed : installed) {
                if (!listed.startsWith(family, Qt::CaseInsensitive)) continue;
                const QStringView rest = QStringView(listed).mid(family.size());
                if (rest.isEmpty() || rest.startsWith(QLatin1String(" ["))) return listed.left(family.size());
            }
            return QString();
        };
        if (!find(QLatin1String(alias.face)).isEmpty()) return asked;
        QString only;
        for (const char* twin : alias.twins) {
            QString name = find(QLatin1String(twin));
            if (name.isEmpty()) continue;
            if (!only.isEmpty()) return asked;
            only = name;
        }
        return only.isEmpty() ? asked : only;
    }
    return asked;
}

// The Qt font a font request stands for on the DC's device.
QFont Resolve(const DeviceContext& dc) {
    const Font* request = FindAs<Font>(dc.font);
    if (!request || request->system) {
        // The stock font is the desktop's own, at the device's resolution.
        QFont font = QGuiApplication::font();
        if (font.pixelSize() <= 0) {
            qreal points = font.pointSizeF() > 0 ? font.pointSizeF() : 9.0;
            font.setPixelSize(std::max(1, qRound(points * dc.surface->LogPixels() / 72.0)));
        }
        return font;
    }
    QFont font(FamilyFor(request->face));
    if ((request->pitchAndFamily & 0xF0) == FF_MODERN || (request->pitchAndFamily & 3) == FIXED_PITCH) {
        font.setStyleHint(QFont::TypeWriter);
        font.setFixedPitch(true);
    }
    // Whole-pixel advances, as the classic platform lays text out: n characters of a
    // fixed-pitch face are exactly n average widths wide.
    font.setHintingPreference(QFont::PreferFullHinting);
    font.setWeight(static_cast<QFont::Weight>(request->weight));
    font.setItalic(request->italic);
    font.setUnderline(request->underline);
    font.setStrikeOut(request->strikeOut);
    if (request->height < 0) {
        font.setPixelSize(-request->height);
    } else if (request->height == 0) {
        font.setPixelSize(std::max(1, dc.surface->DefaultFontPixels()));
    } else {
        font.setPixelSize(PixelsForCell(font, request->height));
    }
    return font;
}

}  // namespace

const QFont& ResolvedFont(DeviceContext& dc) {
    auto& cache = dc.fontCache;
    if (cache.handle != dc.font || !cache.metrics) {
        cache.font = Resolve(dc);
        if (QPaintDevice* device = dc.surface->MetricsDevice())
            cache.metrics.emplace(cache.font, device);
        else
            cache.metrics.emplace(cache.font);
        cache.handle = dc.font;
    }
    return cache.font;
}

const QFontMetrics& ResolvedMetrics(DeviceContext& dc) {
    ResolvedFont(dc);
    return *dc.fontCache.metrics;
}

}  // namespace layer::gdi

namespace layer {

std::optional<QFont> ScreenFontOf(HFONT font) {
    if (!gdi::FindAs<gdi::Font>(font)) return std::nullopt;
    HDC screen = CreateScreenInfoDC();
    SelectObject(screen, font);
    gdi::DeviceContext* dc = gdi::FindDC(screen);
    std::optional<QFont> resolved;
    if (dc) resolved = gdi::ResolvedFont(*dc);
    DeleteLayerDC(screen);  // gives the font back
    return resolved;
}

}  // namespace layer

using namespace layer::gdi;

BOOL GetTextMetrics(HDC handle, TEXTMETRIC* metrics) {
    DeviceContext* dc = FindDC(handle);
    if (!metrics) return FALSE;
    *metrics = {};
    if (!dc) return FALSE;
    if (auto fixed = dc->surface->FixedMetrics()) {
        *metrics = *fixed;
        return TRUE;
    }
    const QFont& font = ResolvedFont(*dc);
    const QFontMetrics& m = ResolvedMetrics(*dc);
    metrics->tmAscent = m.ascent();
    metrics->tmDescent = m.descent();
    metrics->tmHeight = m.ascent() + m.descent();
    metrics->tmInternalLeading = std::max(0, metrics->tmHeight - font.pixelSize());
    metrics->tmExternalLeading = std::max(0, m.leading());
    // A fixed-pitch face has one advance for every character; its average is that. For other
    // faces it is the mean width of the letters, the figure dialog units are made from.
    if (QFontInfo(font).fixedPitch()) {
        metrics->tmAveCharWidth = m.horizontalAdvance(QLatin1Char('x'));
    } else {
        int letters =
            m.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
        metrics->tmAveCharWidth = std::max(1, (letters + 26) / 52);
    }
    metrics->tmMaxCharWidth = m.maxWidth();
    return TRUE;
}

namespace {

// Qt draws glyphs larger than this (or than its QT_MAX_CACHED_GLYPH_SIZE) as outlines when
// a text is drawn directly, but from its glyph cache when a laid-out text is drawn.
constexpr int LARGEST_CACHED_GLYPH = 64;

// Whether a text's first drawing may go straight to the painter: only where that gives the
// pixels its laid-out drawing gives, on a picture in device pixels.
bool DirectGivesLaidOutPixels(const QPainter* painter, const QFont& font) {
    static const bool thresholdSet = qEnvironmentVariableIsSet("QT_MAX_CACHED_GLYPH_SIZE");
    const QPaintEngine* engine = painter->paintEngine();
    if (thresholdSet || !engine || engine->type() != QPaintEngine::Raster) return false;
    return font.pixelSize() > 0 && font.pixelSize() <= LARGEST_CACHED_GLYPH &&
           painter->deviceTransform().type() <= QTransform::TxTranslate;
}

// A graph writes the same thousand numbers at every paint: each keeps its glyphs laid out,
// for the font last drawn with. When firstMayWait, a text is laid out only when it is drawn
// the second time: the first time, drawing it directly costs less (a window's first paint,
// each new size while a window is resized). nullptr: draw it directly.
const QStaticText* LaidOut(const QFont& font, const QString& text, bool firstMayWait) {
    static auto* laidFont = new QFont;
    static auto* texts = new QHash<QString, QStaticText>;
    static auto* seen = new QSet<QString>;
    if (*laidFont != font || texts->size() >= 4096 || seen->size() >= 4096) {
        texts->clear();
        seen->clear();
        *laidFont = font;
    }
    auto found = texts->find(text);
    if (found != texts->end()) return &*found;
    if (firstMayWait && !seen->contains(text)) {
        seen->insert(text);
        return nullptr;
    }
    seen->remove(text);
    QStaticText laid(text);
    laid.setTextFormat(Qt::PlainText);
    laid.setPerformanceHint(QStaticText::AggressiveCaching);
    laid.prepare(QTransform(), font);
    return &*texts->insert(text, laid);
}

// Draws a line of text with its cell's top-left corner at the device point.
// A face without shaping tables (no GSUB, GPOS, kern or morx: Liberation Mono, which the
// graphs' and lists' Courier New is) shapes a text to its characters' glyphs at their
// advances, so that run is exactly what drawing the text gives. Drawn as the run, a text
// skips the shaper, which was most of the cost of a graph's hundred numbers at a window's
// first paint. False when the text needs more: a glyph the face lacks, or decorations.
bool DrawUnshaped(QPainter* painter, const QFont& font, QPointF baseline, const QString& text) {
    if (font.underline() || font.overline() || font.strikeOut() || font.letterSpacing() != 0 ||
        font.wordSpacing() != 0 || font.capitalization() != QFont::MixedCase)
        return false;
    static auto* rawFor = new QFont;
    static auto* raw = new QRawFont;
    static bool unshaped = false;
    if (*rawFor != font || !raw->isValid()) {
        *raw = QRawFont::fromFont(font);
        *rawFor = font;
        unshaped = raw->isValid();
        for (const char* table : {"GSUB", "GPOS", "kern", "morx", "mort"})
            unshaped = unshaped && raw->fontTable(table).isEmpty();
    }
    if (!unshaped) return false;
    const QList<quint32> glyphs = raw->glyphIndexesForString(text);
    if (glyphs.size() != text.size() || glyphs.contains(0u)) return false;
    const QList<QPointF> advances = raw->advancesForGlyphIndexes(glyphs);
    QList<QPointF> positions;
    positions.reserve(glyphs.size());
    QPointF pen;
    for (const QPointF& advance : advances) {
        positions.append(pen);
        pen += advance;
    }
    QGlyphRun run;
    run.setRawFont(*raw);
    run.setGlyphIndexes(glyphs);
    run.setPositions(positions);
    painter->drawGlyphRun(baseline, run);
    return true;
}

void DrawCell(DeviceContext& dc, QPainter* painter, QPoint at, const QString& text) {
    const QFont& font = ResolvedFont(dc);
    const QFontMetrics& m = ResolvedMetrics(dc);
    // Setting a font makes the painter look its face up again at the next text.
    if (painter->font() != font) painter->setFont(font);
    if (dc.bkMode == OPAQUE)
        painter->fillRect(QRect(at.x(), at.y(), m.horizontalAdvance(text), m.ascent() + m.descent()),
                          ToQColor(dc.bkColor));
    painter->setPen(ToQColor(dc.textColor));
    painter->setBackgroundMode(Qt::TransparentMode);
    // Control characters keep the plain path: a laid-out text would break its line at them.
    const bool plain = std::none_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x20; });
    const bool direct = DirectGivesLaidOutPixels(painter, font);
    const QStaticText* laid = plain ? LaidOut(font, text, direct) : nullptr;
    const QPoint baseline(at.x(), at.y() + m.ascent());
    if (laid)
        painter->drawStaticText(at, *laid);
    else if (!plain || !direct || !DrawUnshaped(painter, font, baseline, text))
        painter->drawText(baseline, text);
}

}  // namespace

BOOL TextOut(HDC handle, int x, int y, LPCSTR text, int length) {
    DeviceContext* dc = FindDC(handle);
    if (!dc || length < 0 || (!text && length > 0)) return FALSE;
    QPoint at = ToDevice(*dc, x, y);
    auto call = MakeCall(*dc, "TextOut", {at.x(), at.y()});
    call.text.assign(text ? text : "", static_cast<std::size_t>(length));
    dc->surface->Record(call);
    if (QPainter* painter = PreparedPainter(*dc)) DrawCell(*dc, painter, at, layer::FromAnsi(text, length));
    return TRUE;
}

int DrawText(HDC handle, LPCSTR text, int length, RECT* rect, UINT format) {
    DeviceContext* dc = FindDC(handle);
    if (!dc || !rect || !text) return 0;
    if (length < 0) length = static_cast<int>(std::strlen(text));
    std::string raw(text, static_cast<std::size_t>(length));
    std::string shown;
    // Without DT_NOPREFIX an ampersand marks the next character as a mnemonic; "&&" is one.
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (!(format & DT_NOPREFIX) && raw[i] == '&' && i + 1 < raw.size()) ++i;
        shown.push_back(raw[i]);
    }
    QPoint a = ToDevice(*dc, rect->left, rect->top), b = ToDevice(*dc, rect->right, rect->bottom);
    auto call = MakeCall(*dc, "DrawText", {a.x(), a.y(), b.x(), b.y(), static_cast<int>(format)});
    call.text = raw;
    dc->surface->Record(call);

    TEXTMETRIC tm;
    GetTextMetrics(handle, &tm);
    QString line = layer::FromAnsi(shown.c_str(), static_cast<int>(shown.size()));
    QPainter* painter = PreparedPainter(*dc);
    if (!painter) return tm.tmHeight;
    const QFontMetrics& m = ResolvedMetrics(*dc);
    int width = m.horizontalAdvance(line);
    int x = a.x();
    if (format & DT_CENTER)
        x = a.x() + (b.x() - a.x() - width) / 2;
    else if (format & 0x0002 /* DT_RIGHT */)
        x = b.x() - width;
    int y = a.y();
    if ((format & DT_SINGLELINE) && (format & DT_VCENTER))
        y = a.y() + (b.y() - a.y() - tm.tmHeight) / 2;
    else if ((format & DT_SINGLELINE) && (format & 0x0008 /* DT_BOTTOM */))
        y = b.y() - tm.tmHeight;
    painter->save();
    if (!(format & 0x0100 /* DT_NOCLIP */)) painter->setClipRect(QRect(a, b - QPoint(1, 1)).normalized());
    DrawCell(*dc, painter, QPoint(x, y), line);
    painter->restore();
    return tm.tmHeight;
}
