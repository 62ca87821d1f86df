#include "shell/QtTranslation.h"

#include <memory>

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace qt_translation {
namespace {
std::unique_ptr<QTranslator>& Installed() {
    static std::unique_ptr<QTranslator> translator;
    return translator;
}
} // namespace

QString LocaleFor(int codePage) {
    switch (codePage) {
    case 936:
        return QStringLiteral("zh_CN");
    case 950:
        return QStringLiteral("zh_TW");
    case 932:
        return QStringLiteral("ja");
    default:
        return {};
    }
}

bool Apply(int codePage) {
    std::unique_ptr<QTranslator>& current = Installed();
    if (current) {
        QCoreApplication::removeTranslator(current.get());
        current.reset();
    }
    const QString locale = LocaleFor(codePage);
    if (locale.isEmpty()) return false;
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(QStringLiteral("qtbase_") + locale,
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    QCoreApplication::installTranslator(translator.get());
    current = std::move(translator);
    return true;
}
} // namespace qt_translation
