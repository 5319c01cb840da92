// The window tests' main: one QApplication (off screen, see testenv.cpp) made before the first
// test and destroyed after the last, while Qt's own objects still exist. The user's window
// placement goes to a folder of the run, never to the real configuration.
#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    QTemporaryDir config;
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, config.path());
    return RUN_ALL_TESTS();
}
