/*
 * Loads the library's translation for a locale and installs it in the running application, in
 * place of the one an earlier call installed.
 */
#include "Translator.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QTranslator>

namespace mvx {

namespace {

// The compiled translations are resources of the library.
const char TranslationsFolder[] = ":/qtmorvex/translations";
const char TranslatorObjectName[] = "qtmorvexTranslator";

} // namespace

bool installTranslator(const QLocale& locale) {
    QCoreApplication* application = QCoreApplication::instance();
    if (!application)
        return false;
    // A QTranslator leaves the application when deleted, so repeated calls never pile up. The old
    // one is gone even if the new locale then fails to load.
    delete application->findChild<QTranslator*>(QLatin1String(TranslatorObjectName),
                                                Qt::FindDirectChildrenOnly);
    auto* translator = new QTranslator(application);
    translator->setObjectName(QLatin1String(TranslatorObjectName));
    // Tries names such as qtmorvex_de_DE.qm before the shorter qtmorvex_de.qm.
    if (!translator->load(locale, QStringLiteral("qtmorvex"), QStringLiteral("_"),
                          QLatin1String(TranslationsFolder))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

} // namespace mvx
