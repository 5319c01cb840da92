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
    ASSERT_TRUE(QFile::link(QDir(qEnvironmentVariable("QUILLON_BIN_DIR")).filePath(QStringLiteral("translations")),
                            home.File(QStringLiteral("translations"))));
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    InstallTranslations(TestApp());
    EXPECT_EQ(EventLogCategoryText(elcError), QStringLiteral("Fehler"));
    EXPECT_EQ(TDevice::UnknownName(), QStringLiteral("[Unbekannt]"));
    QLocale::setDefault(QLocale::c());
}
