#include "gui/app/startup.h"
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
#include <QIcon>
#include <QTextStream>
#include <optional>

namespace {
// The window takes no arguments besides --help and --version (QApplication has already taken
// Qt's own, such as -platform and -style). None when the window is to open, else the exit code.
std::optional<int> handleArguments(QApplication& app)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QCoreApplication::translate(
        "startup", "Configurator for Modbus RTU field devices on serial RS-485 lines."));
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
    if (!parser.positionalArguments().isEmpty()) {
        err << "quillon: "
            << QCoreApplication::translate("startup",
                                           "Unexpected argument \"%1\"; see quillon --help.")
                   .arg(parser.positionalArguments().constFirst())
            << '\n';
        return 2;
    }
    return std::nullopt;
}
} // namespace

int RunQuillon(QApplication& app)
{
    QApplication::setApplicationName(ProductName());
    QApplication::setApplicationVersion(FileVersionText());
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/quillon.svg")));
    // Lets the desktop match the window to the installed menu entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.example.Quillon"));
    THintTimings hintTimings;
    app.installEventFilter(&hintTimings);
    InstallTranslations(app);
    if (const std::optional<int> code = handleArguments(app))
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
