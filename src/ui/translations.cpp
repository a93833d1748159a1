/*
 * Loads the compiled-in translation of Qt's texts into a translator owned by the application; the
 * default locale is set before that, so it holds even when loading fails.
 */
#include "ui/translations.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>

#include "util/logging.h"

namespace plumaris::ui {

bool install_translations(QCoreApplication& app) {
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Portugal));
    if (app.findChild<QTranslator*>(QStringLiteral("plumaris.qt_translation"))) {
        return true;
    }
    auto* translator = new QTranslator(&app);
    // The findChild above recognises an earlier call by this name.
    translator->setObjectName(QStringLiteral("plumaris.qt_translation"));
    if (!translator->load(QString::fromLatin1(QT_TRANSLATION))) {
        delete translator;
        logging::get(logging::UI_SOURCE)
            ->warn("Tradução dos textos do Qt não encontrada: {}", QT_TRANSLATION);
        return false;
    }
    QCoreApplication::installTranslator(translator);
    return true;
}

}  // namespace plumaris::ui
