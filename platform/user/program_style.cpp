// The program's style: the desktop's own, with two things of the classic platform's look.
// The menu bar sets the menus after a separator (the Help popup) at its right end. And the
// menu bar's overflow button, which shows only when the window is too narrow for its
// menus, gets its icon when it is first drawn: the standard icon is read from image files,
// and reading the first image makes Qt load every image-format plugin it has, which cost
// a start of the program about a twentieth of its time.
#include <QApplication>
#include <QIconEngine>
#include <QPointer>
#include <QProxyStyle>
#include <optional>

#include "platform/layer.h"

namespace {

// A standard icon of a style, made from its files when it is first asked for.
class DeferredIconEngine final : public QIconEngine {
public:
    DeferredIconEngine(const QStyle* style, QStyle::StandardPixmap which) : style_(style), which_(which) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        Icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Icon().pixmap(size, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return Icon().availableSizes(mode, state);
    }
    QIconEngine* clone() const override { return new DeferredIconEngine(*this); }
    QString key() const override { return QStringLiteral("footlog-deferred"); }

private:
    const QIcon& Icon() {
        if (!icon_)
            icon_ = style_ ? style_->standardIcon(which_) : QApplication::style()->standardIcon(which_);
        return *icon_;
    }

    QPointer<const QStyle> style_;
    QStyle::StandardPixmap which_;
    std::optional<QIcon> icon_;
};

class ProgramStyle final : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == QStyle::SH_DrawMenuBarSeparator) return 1;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }

    QIcon standardIcon(StandardPixmap which, const QStyleOption* option,
                       const QWidget* widget) const override {
        if (which == SP_ToolBarHorizontalExtensionButton || which == SP_ToolBarVerticalExtensionButton)
            return QIcon(new DeferredIconEngine(baseStyle(), which));
        return QProxyStyle::standardIcon(which, option, widget);
    }
};

}  // namespace

namespace layer {

void UseProgramStyle() {
    if (!dynamic_cast<const ProgramStyle*>(QApplication::style())) QApplication::setStyle(new ProgramStyle);
}

}  // namespace layer
