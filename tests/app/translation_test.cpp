/*
 * Copies the German translation file into the test home, makes German the default locale, installs
 * the translations and checks an event category text and the name of an unknown device.
 */
#include "core/base/eventlog.h"
#include "core/model/device.h"
#include "core/platform/translation.h"
#include "qtapp.h"
#include "testhome.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <gtest/gtest.h>

TEST(Translation, TextsFollowTheSystemLanguage)
{
    TestHome home;
    const QString qm = QStringLiteral("translations/quillon_de.qm");
    ASSERT_TRUE(QDir(home.Path()).mkdir(QStringLiteral("translations")));
    ASSERT_TRUE(QFile::copy(QDir(qEnvironmentVariable("QUILLON_BIN_DIR")).filePath(qm), home.File(qm)));
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    InstallTranslations(TestApp());
    EXPECT_EQ(EventLogCategoryText(elcError), QStringLiteral("Fehler"));
    EXPECT_EQ(TDevice::UnknownName(), QStringLiteral("[Unbekannt]"));
    // The default locale is process-wide, so C goes back in.
    QLocale::setDefault(QLocale::c());
}
