#pragma once
// A fresh program folder for one test: $QUILLON_HOME points at a new temporary folder for the
// test's lifetime and is restored afterwards.
#include <QByteArray>
#include <QDir>
#include <QString>
#include <QTemporaryDir>
#include <cstdlib>

class TestHome
{
public:
    TestHome() : FOld(qgetenv("QUILLON_HOME")), FHadOld(qEnvironmentVariableIsSet("QUILLON_HOME"))
    {
        qputenv("QUILLON_HOME", FDir.path().toLocal8Bit());
    }
    ~TestHome()
    {
        if (FHadOld)
            qputenv("QUILLON_HOME", FOld);
        else
            qunsetenv("QUILLON_HOME");
    }
    TestHome(const TestHome&) = delete;
    TestHome& operator=(const TestHome&) = delete;

    QString Path() const { return FDir.path(); }
    QString File(const QString& name) const { return FDir.filePath(name); }

private:
    QTemporaryDir FDir;
    QByteArray FOld;
    bool FHadOld;
};
