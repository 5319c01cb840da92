#pragma once
// One QApplication for the window tests of an executable (off screen, see testenv.cpp).
#include <QApplication>

inline QApplication& GuiTestApp()
{
    static int argc = 1;
    static char name[] = "quillon-gui-test";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
    return app;
}
