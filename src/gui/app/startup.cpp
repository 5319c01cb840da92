#include "gui/app/startup.h"
#include "gui/base/icons.h"
#include "core/app/appsettings.h"
#include "gui/app/dialogpresenter.h"
#include "gui/app/dialogquestions.h"
#include "gui/app/guieventlog.h"
#include "gui/app/guifirmwarequestions.h"
#include "gui/app/guiprogress.h"
#include "gui/app/hinttimings.h"
#include "gui/app/mainform.h"
#include "gui/app/styles.h"
#include "gui/auxwindows/customdialogform.h"
#include "core/catalogue/typescatalogue.h"
#include "core/platform/programfolder.h"
#include "core/platform/translation.h"
#include "core/platform/versioninfo.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QTextStream>
#include <optional>

namespace {
// The window takes --help, --version and one template file to open (a double click on it in the
// file manager; QApplication has already taken Qt's own options, such as -platform and -style).
// None when the window is to open, else the exit code.
std::optional<int> handleArguments(QApplication& app, QString& templateFile)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QCoreApplication::translate(
        "startup", "Configurator for Modbus RTU field devices on serial RS-485 lines."));
    parser.addPositionalArgument(
        QStringLiteral("template"),
        QCoreApplication::translate("startup", "A template (.qtf) to load into its device."),
        QStringLiteral("[template]"));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    QTextStream err(stderr);
    if (!parser.parse(QCoreApplication::arguments())) {
        err << "quillon: " << parser.errorText() << '\n';
        return 2;
    }
    // Qt prints the help (with Qt's own options for --help-all) or the version and ends.
    if (parser.isSet(help) || parser.isSet(QStringLiteral("help-all")) || parser.isSet(version))
        parser.process(app);
    const QStringList files = parser.positionalArguments();
    if (files.size() > 1) {
        err << "quillon: "
            << QCoreApplication::translate("startup",
                                           "Unexpected argument \"%1\"; see quillon --help.")
                   .arg(files.at(1))
            << '\n';
        return 2;
    }
    if (!files.isEmpty() && !QFileInfo(files.constFirst()).isFile()) {
        err << "quillon: "
            << QCoreApplication::translate("startup", "There is no template file \"%1\".")
                   .arg(QDir::toNativeSeparators(files.constFirst()))
            << '\n';
        return 2;
    }
    if (!files.isEmpty())
        templateFile = QFileInfo(files.constFirst()).absoluteFilePath();
    return std::nullopt;
}
} // namespace

int RunQuillon(QApplication& app)
{
    QApplication::setApplicationName(ProductName());
    QApplication::setApplicationVersion(FileVersionText());
    QApplication::setWindowIcon(OwnIcon(QStringLiteral("quillon")));
    // Lets the desktop match the window to the installed menu entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.example.Quillon"));
    THintTimings hintTimings;
    app.installEventFilter(&hintTimings);
    InstallTranslations(app);
    QString templateFile;
    if (const std::optional<int> code = handleArguments(app, templateFile))
        return *code;
    // Every message and question of the program goes before the user through it.
    TDialogPresenter screen;
    TDialogQuestions questions(nullptr, screen);
    if (const QString problem = ProgramFolderProblem(); !problem.isEmpty()) {
        QTextStream(stderr) << problem << '\n';
        questions.Tell(PlainTextHtml(problem), diError);
        return 1;
    }

    // Installed before the settings are loaded: a saved port list that cannot be read is
    // reported in the log.
    TGuiEventLog log(questions);
    InstallEventLogSink(&log);
    TGuiProgress progress;
    InstallProgressView(&progress);
    TGuiFirmwareQuestions firmwareQuestions(questions);
    InstallFirmwareQuestions(&firmwareQuestions);

    int code = 1;
    try {
        TTypesCatalogue catalogue;
        TAppSettings settings(catalogue);
        SetAppSettings(&settings);
        settings.LoadSettings();
        Styles::ApplyAtStart(settings.LastGUIStyle);
        {
            TMainForm mainForm(settings, log, screen);
            mainForm.show();
            if (!templateFile.isEmpty())
                QMetaObject::invokeMethod(
                    &mainForm, [&mainForm, templateFile] { mainForm.OpenTemplateFile(templateFile); },
                    Qt::QueuedConnection);
            code = QApplication::exec();
        }
        SetAppSettings(nullptr);
    } catch (const std::exception& e) {
        SetAppSettings(nullptr);
        questions.Tell(PlainTextHtml(QString::fromLocal8Bit(e.what())), diError);
    }
    InstallFirmwareQuestions(nullptr);
    InstallProgressView(nullptr);
    InstallEventLogSink(nullptr);
    return code;
}
