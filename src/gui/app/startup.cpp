#include "app/startup.h"
#include "app/appsettings.h"
#include "app/guieventlog.h"
#include "app/guifirmwarequestions.h"
#include "app/guiprogress.h"
#include "app/hinttimings.h"
#include "app/mainform.h"
#include "app/styles.h"
#include "auxwindows/customdialogform.h"
#include "platform/programfolder.h"
#include "platform/translation.h"
#include "platform/versioninfo.h"

#include <QApplication>
#include <QIcon>
#include <QTextStream>

int RunQuillon(QApplication& app)
{
    QApplication::setApplicationName(ProductName());
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/quillon.svg")));
    // Lets the desktop match the window to the installed menu entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.example.Quillon"));
    THintTimings hintTimings;
    app.installEventFilter(&hintTimings);
    InstallTranslations(app);
    if (const QString problem = ProgramFolderProblem(); !problem.isEmpty()) {
        QTextStream(stderr) << problem << '\n';
        ShowDialog(nullptr, PlainTextHtml(problem), diError);
        return 1;
    }

    // Installed before the settings are loaded: a saved port list that cannot be read is
    // reported in the log.
    TGuiEventLog log;
    InstallEventLogSink(&log);
    TGuiProgress progress;
    InstallProgressView(&progress);
    TGuiFirmwareQuestions questions;
    InstallFirmwareQuestions(&questions);

    int code = 1;
    try {
        TAppSettings settings;
        SetAppSettings(&settings);
        settings.LoadSettings();
        Styles::ApplyAtStart(settings.LastGUIStyle);
        {
            TMainForm mainForm(settings, log);
            mainForm.show();
            code = QApplication::exec();
        }
        SetAppSettings(nullptr);
    } catch (const std::exception& e) {
        SetAppSettings(nullptr);
        ShowDialog(nullptr, PlainTextHtml(QString::fromLocal8Bit(e.what())), diError);
    }
    InstallFirmwareQuestions(nullptr);
    InstallProgressView(nullptr);
    InstallEventLogSink(nullptr);
    return code;
}
