#pragma once
// One QCoreApplication for the tests of an executable that need an event loop.
#include <QCoreApplication>

inline QCoreApplication& TestApp()
{
    static int argc = 1;
    static char name[] = "quillon-test";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    return app;
}
