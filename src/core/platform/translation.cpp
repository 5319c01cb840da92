#include "core/platform/translation.h"
#include "core/platform/programfolder.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

void InstallTranslations(QCoreApplication& app)
{
    auto* qt = new QTranslator(&app);
    if (qt->load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qt);
    // Qt asks the translator installed last first, so the program's texts win over Qt's.
    auto* own = new QTranslator(&app);
    if (own->load(QLocale(), QStringLiteral("quillon"), QStringLiteral("_"),
                  ProgramDataFile(QStringLiteral("translations"))))
        QCoreApplication::installTranslator(own);
}
