#pragma once
// One QApplication for the window tests of an executable (off screen, see testenv.cpp). The
// user's window placement goes to a folder of the test run, never to the real configuration.
#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>

inline QApplication& GuiTestApp()
{
    static int argc = 1;
    static char name[] = "quillon-gui-test";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
    static QTemporaryDir config;
    static const bool configSet = [] {
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, config.path());
        return true;
    }();
    Q_UNUSED(configSet);
    return app;
}
