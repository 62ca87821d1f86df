#include "shell/UiText.h"

#include "lang/StringTable.h"

namespace ui {
namespace {
QString Q(const std::string& utf8) {
    return QString::fromStdString(utf8);
}
} // namespace

QString String(int id) {
    return Q(lang::String(id));
}
QString Menu(int commandId) {
    return Q(lang::Menu(commandId));
}
QString Popup(int firstCommandId) {
    return Q(lang::Current().Popup(firstCommandId));
}
QString Dialog(int dialogId, int controlId) {
    return Q(lang::Current().Dialog(dialogId, controlId));
}
QString DialogTitle(int dialogId) {
    return Dialog(dialogId, CStringTable::kTitle);
}
QString PlainMenu(int commandId) {
    return Q(lang::PlainText(lang::Menu(commandId)));
}
QString Format(int id, const QString& a, const QString& b) {
    return Q(lang::Format(lang::String(id), {a.toStdString(), b.toStdString()}));
}
} // namespace ui

#include <QAbstractButton>
#include <QApplication>
#include <QDockWidget>
#include <QGroupBox>
#include <QLabel>
#include <QToolBar>
#include <QVariant>
#include <QWidget>

namespace ui {
namespace {
constexpr const char* kDialogProperty = "uiDialog";
constexpr const char* kControlProperty = "uiControl";
constexpr const char* kStringProperty = "uiString";

void Apply(QWidget* widget, const QString& text) {
    if (auto* label = qobject_cast<QLabel*>(widget))
        label->setText(text);
    else if (auto* button = qobject_cast<QAbstractButton*>(widget))
        button->setText(text);
    else if (auto* group = qobject_cast<QGroupBox*>(widget))
        group->setTitle(text);
    else
        widget->setWindowTitle(text); // windows, docks and toolbars
}
} // namespace

void Tag(QWidget* widget, int dialogId, int controlId) {
    widget->setProperty(kStringProperty, QVariant());
    widget->setProperty(kDialogProperty, dialogId);
    widget->setProperty(kControlProperty, controlId);
    Apply(widget, Dialog(dialogId, controlId));
}

void TagString(QWidget* widget, int stringId) {
    widget->setProperty(kDialogProperty, QVariant());
    widget->setProperty(kStringProperty, stringId);
    Apply(widget, String(stringId));
}

void RetranslateWidgets() {
    for (QWidget* widget : QApplication::allWidgets()) {
        const QVariant stringId = widget->property(kStringProperty);
        const QVariant dialogId = widget->property(kDialogProperty);
        if (stringId.isValid())
            Apply(widget, String(stringId.toInt()));
        else if (dialogId.isValid())
            Apply(widget, Dialog(dialogId.toInt(), widget->property(kControlProperty).toInt()));
    }
}
} // namespace ui
