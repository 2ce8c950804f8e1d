// The accessible face of a dialog's buttons. Qt's own face for a check box or radio button
// offers only "Toggle", which flips the mark without a click, so the dialog procedure would
// never hear of it. Here every action an assistive technology takes on a button is a click,
// the same click the mouse makes: the button changes as its kind says and the dialog gets
// BN_CLICKED.
#include <QAccessibleWidget>
#include <QKeySequence>

#include "platform/user/controls_widgets.h"

namespace layer {

namespace {

// A button's text without its mnemonic marks: "View &ALL" reads "View ALL", "&&" reads "&".
QString WithoutMnemonic(const QString& text) {
    QString plain;
    plain.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&') && i + 1 < text.size()) ++i;
        plain += text[i];
    }
    return plain;
}

class ButtonAccessible : public QAccessibleWidget {
public:
    ButtonAccessible(QAbstractButton* button, QAccessible::Role role) : QAccessibleWidget(button, role) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) {
            const QString name = widget()->accessibleName();
            return name.isEmpty() ? WithoutMnemonic(Button()->text()) : name;
        }
        if (t == QAccessible::Accelerator)
            return QKeySequence::mnemonic(Button()->text()).toString(QKeySequence::NativeText);
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        const QAbstractButton* button = Button();
        s.checkable = button->isCheckable();
        s.checked = button->isChecked();
        s.pressed = button->isDown();
        if (auto* push = qobject_cast<const QPushButton*>(button)) s.defaultButton = push->isDefault();
        return s;
    }

    QStringList actionNames() const override {
        QStringList names;
        if (widget()->isEnabled()) {
            if (Button()->isCheckable()) names << toggleAction();
            names << pressAction();
        }
        return names + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& name) override {
        if (name != pressAction() && name != toggleAction()) {
            QAccessibleWidget::doAction(name);
            return;
        }
        if (widget()->isEnabled()) Button()->click();
    }

    QStringList keyBindingsForAction(const QString& name) const override {
        if (name != pressAction() && name != toggleAction())
            return QAccessibleWidget::keyBindingsForAction(name);
        const QKeySequence mnemonic = QKeySequence::mnemonic(Button()->text());
        if (mnemonic.isEmpty()) return {};
        return {mnemonic.toString(QKeySequence::NativeText)};
    }

private:
    QAbstractButton* Button() const { return static_cast<QAbstractButton*>(widget()); }
};

QAccessibleInterface* ButtonFactory(const QString&, QObject* object) {
    auto* button = qobject_cast<QAbstractButton*>(object);
    if (!button || !dynamic_cast<ButtonControlBase*>(button)) return nullptr;
    if (qobject_cast<QRadioButton*>(button)) return new ButtonAccessible(button, QAccessible::RadioButton);
    if (qobject_cast<QCheckBox*>(button)) return new ButtonAccessible(button, QAccessible::CheckBox);
    return new ButtonAccessible(button, QAccessible::Button);
}

}  // namespace

void InstallButtonAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(ButtonFactory);
        return true;
    }();
    (void)installed;
}

}  // namespace layer
