// The string table's texts as QStrings, for the widgets.
#pragma once

#include <QString>

namespace ui {
QString String(int id);
QString Menu(int commandId);
QString Popup(int firstCommandId);
QString Dialog(int dialogId, int controlId);
QString DialogTitle(int dialogId);
// A command's menu text without mnemonic and "...", for tooltips and prompts.
QString PlainMenu(int commandId);
// String `id` with its "%s" filled in order.
QString Format(int id, const QString& a, const QString& b = QString());
} // namespace ui

class QWidget;

namespace ui {
// Gives a widget (label, button, group box, bar or a window's caption) its
// text from the table and remembers which entry it was, so a retranslate
// pass can apply a new table to it.
void Tag(QWidget* widget, int dialogId, int controlId);
void TagString(QWidget* widget, int stringId);
// Applies the current table again to every tagged widget of the process.
void RetranslateWidgets();
} // namespace ui
