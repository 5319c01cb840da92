// File > Import register map... and Export register map... through a scripted presenter.
#include "core/app/appsettings.h"
#include "gui/app/guieventlog.h"
#include "gui/app/mainform.h"
#include "gui/auxwindows/suppdevsform.h"
#include "core/catalogue/usercatalogue.h"
#include "programcatalogue.h"
#include "recordinglog.h"
#include "scriptedpresenter.h"
#include "scriptedquestions.h"
#include "testhome.h"

#include <QAction>
#include <QFile>
#include <QPlainTextEdit>
#include <gtest/gtest.h>

namespace {
// Members are built in the order written, so the question script exists before the log that takes
// it.
struct RegisterMapGuiTest : ::testing::Test
{
    TestHome Home;
    ScriptedQuestions LogQuestions;
    TGuiEventLog Log{LogQuestions};
    TAppSettings Settings{ProgramCatalogue()};
    ScriptedPresenter Presenter;
    RecordingLog Recorded;
    const QString Example = qEnvironmentVariable("QUILLON_SOURCE_DIR") +
                            QStringLiteral("/data/registermaps/example-energy-meter.csv");
};
} // namespace

TEST_F(RegisterMapGuiTest, ImportsExportsAndShowsARefusedLine)
{
    Settings.LoadSettings();
    TMainForm form(Settings, Log, Presenter);
    QAction* importMap = form.findChild<QAction*>(QStringLiteral("actImportRegisterMap"));
    QAction* exportMap = form.findChild<QAction*>(QStringLiteral("actExportRegisterMap"));
    ASSERT_TRUE(importMap && exportMap);
    EXPECT_EQ(importMap->text(), QStringLiteral("Import register map..."));

    // These answer the file dialog and then the name question. The name proposed is the file's
    // name without its extension, and the name typed, EM-3, is the one stored.
    Presenter.FileNames = {Example};
    Presenter.Texts = {QStringLiteral("EM-3")};
    importMap->trigger();
    ASSERT_EQ(Presenter.AskedTexts.size(), 1);
    EXPECT_EQ(Presenter.AskedTexts[0].Proposed, QStringLiteral("example-energy-meter"));
    EXPECT_TRUE(Presenter.Dialogs.isEmpty());
    // A newly made catalogue is asked, so the check doesn't lean on an object the window holds.
    EXPECT_TRUE(TUserCatalogue().Contains(QStringLiteral("EM-3")));
    ASSERT_EQ(Recorded.Entries.size(), 1);
    EXPECT_TRUE(Recorded.Entries[0].Description.contains(QStringLiteral("\"EM-3\"")));

    // A faulty file: its line and reason in a message box, nothing made.
    const QString bad = Home.File(QStringLiteral("bad.csv"));
    QFile f(bad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("address,kind,name,format\r\n1,holding,a,u16\r\n2,holding,b,u17\r\n");
    f.close();
    // Script also forgets the dialogs and questions recorded so far, so the counts below cover
    // this import alone. It leaves FileNames and Texts as they are.
    Presenter.Script({dbOK});
    Presenter.FileNames = {bad};
    Presenter.Texts = {QStringLiteral("Bad")};
    importMap->trigger();
    ASSERT_EQ(Presenter.Dialogs.size(), 1);
    EXPECT_EQ(Presenter.Dialogs[0].Icon, diError);
    EXPECT_TRUE(Presenter.Dialogs[0].Text.contains(QStringLiteral("line 3: format 'u17'"))) << Presenter.Dialogs[0].Text.toStdString();
    EXPECT_FALSE(TUserCatalogue().Contains(QStringLiteral("Bad")));

    // The same name again is replaced only when the user says so.
    Presenter.Script({dbNo});
    Presenter.FileNames = {bad};
    Presenter.Texts = {QStringLiteral("em-3")};
    importMap->trigger();
    ASSERT_EQ(Presenter.Dialogs.size(), 1);
    EXPECT_EQ(Presenter.Dialogs[0].Buttons, (TDialogButtons{dbYes, dbNo}));

    // Export offers the user's types and writes the one chosen.
    const QString out = Home.File(QStringLiteral("out.csv"));
    // With no answers scripted, a message box during the export fails the test.
    Presenter.Script({});
    Presenter.Texts = {QStringLiteral("EM-3")};
    Presenter.FileNames = {out};
    exportMap->trigger();
    ASSERT_EQ(Presenter.AskedTexts.size(), 1);
    // Neither the refused file nor the declined replacement added a type.
    EXPECT_EQ(Presenter.AskedTexts[0].Items, QStringList{QStringLiteral("EM-3")});
    QFile written(out);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), TUserCatalogue().Export(QStringLiteral("EM-3")));

    // Built after the import, the form has to list the new type, marked as the user's.
    TSuppDevsForm devices;
    const auto* configurable = devices.findChild<QPlainTextEdit*>(QStringLiteral("memConfigurable"));
    ASSERT_TRUE(configurable);
    EXPECT_TRUE(configurable->toPlainText().contains(QStringLiteral("EM-3 (user's)")));
    EXPECT_EQ(configurable->accessibleName(), QStringLiteral("Configurable devices:"));
}
