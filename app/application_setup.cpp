#include "app/application_setup.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

bool prepareApplication()
{
    QCoreApplication::setApplicationName(QStringLiteral("KALUMETQUIB"));
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    QLocale::setDefault(br);
    static QTranslator* qt = nullptr;
    if (qt)
        return true;
    auto* t = new QTranslator(QCoreApplication::instance());
    if (!t->load(br, QStringLiteral("qtbase"), QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete t;
        return false;
    }
    QCoreApplication::installTranslator(t);
    qt = t;
    return true;
}
