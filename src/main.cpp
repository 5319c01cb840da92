// quillon: the configurator's window.
#include "gui/app/startup.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    return RunQuillon(app);
}
