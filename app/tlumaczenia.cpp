#include "app/tlumaczenia.h"
#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

bool wczytaj_tlumaczenia_qt() {
    auto* tlumacz = new QTranslator(QCoreApplication::instance());
    if (!tlumacz->load(QLocale(QLocale::Polish), QStringLiteral("qtbase"), QStringLiteral("_"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete tlumacz;
        return false;
    }
    return QCoreApplication::installTranslator(tlumacz);
}
