// Qt's own texts (standard buttons, file dialogs) in the interface language:
// Qt's translation for the Chinese and Japanese code pages, none (Qt's
// English) for every other.
#pragma once

#include <QString>

namespace qt_translation {
// The Qt locale name whose translation a code page uses; empty for English.
QString LocaleFor(int codePage);
// Replaces the translation installed by the previous call. Answers whether
// a translation is installed afterwards.
bool Apply(int codePage);
} // namespace qt_translation
