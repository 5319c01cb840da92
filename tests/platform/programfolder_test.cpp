/*
 * Checks how the program's folder is chosen from the environment and the install folder. A set
 * QUILLON_HOME or an install folder holding types.db gives kind 0; otherwise the result is a
 * Quillon folder for user data, kind 1. EnvVar changes the variables for one scope and puts them
 * back, so the cases do not affect each other.
 */
#include "core/platform/programfolder.h"
#include "qport/progfolder.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

namespace {
// Sets or clears an environment variable for one scope.
class EnvVar
{
public:
    // The members are initialized before the body runs, so the old state is saved before it is
    // changed. FHad keeps a variable that was set but empty apart from one that was not set. A
    // null value clears the variable.
    EnvVar(const char* name, const char* value)
        : FName(name), FOld(qgetenv(name)), FHad(qEnvironmentVariableIsSet(name))
    {
        if (value)
            qputenv(name, value);
        else
            qunsetenv(name);
    }
    ~EnvVar()
    {
        if (FHad)
            qputenv(FName, FOld);
        else
            qunsetenv(FName);
    }

private:
    // Only the pointer is kept, so the name must outlive the object; string literals do.
    const char* FName;
    QByteArray FOld;
    bool FHad;
};

// A null install becomes a null pointer. The temporary byte array lives until the call's full
// expression ends, so its data stays valid during the call. After a negative result the buffer is
// not read.
QString Folder(const QString& install, int* kind)
{
    char folder[4096];
    *kind = qport_program_folder(install.isNull() ? nullptr : install.toLocal8Bit().constData(),
                                 folder, sizeof folder);
    return *kind < 0 ? QString() : QString::fromLocal8Bit(folder);
}
} // namespace

TEST(ProgramFolder, PortableOrUserDataFolder)
{
    QTemporaryDir portable, installed;
    // An empty types.db is enough to mark the folder as portable; the temporary QFile closes it at
    // once.
    QFile(portable.filePath(QStringLiteral("types.db"))).open(QIODevice::WriteOnly);
    const EnvVar home("HOME", "/home/ann");

    const struct
    {
        const char* quillonHome;
        const char* xdgDataHome;
        QString install;
        QString expected;
        int kind;
    } cases[] = {
        {"/srv/q", "/data", installed.path(), QStringLiteral("/srv/q"), 0},
        {nullptr, "/data", portable.path(), portable.path(), 0},
        {nullptr, "/data", installed.path(), QStringLiteral("/data/Quillon"), 1},
        {nullptr, nullptr, installed.path(), QStringLiteral("/home/ann/.local/share/Quillon"), 1},
        // A relative XDG_DATA_HOME does not count.
        {nullptr, "data", QString(), QStringLiteral("/home/ann/.local/share/Quillon"), 1},
    };
    for (const auto& c : cases) {
        const EnvVar quillonHome("QUILLON_HOME", c.quillonHome);
        const EnvVar xdg("XDG_DATA_HOME", c.xdgDataHome);
        // Starts at a value that no case expects, so a kind left unset is noticed.
        int kind = -2;
        EXPECT_EQ(Folder(c.install, &kind), c.expected) << c.install.toStdString();
        EXPECT_EQ(kind, c.kind) << c.install.toStdString();
    }
    // No home in the environment at all (a service, "env -i"): the account's home directory.
    {
        const EnvVar noHome("HOME", nullptr);
        const EnvVar noXdg("XDG_DATA_HOME", nullptr);
        const EnvVar noQuillonHome("QUILLON_HOME", nullptr);
        const passwd* account = getpwuid(getuid());
        ASSERT_NE(account, nullptr);
        int kind = -2;
        EXPECT_EQ(Folder(installed.path(), &kind), QString::fromLocal8Bit(account->pw_dir) +
                                                       QStringLiteral("/.local/share/Quillon"));
        EXPECT_EQ(kind, 1);
    }
    // "/srv/q" needs seven bytes with its terminator, so four are too few and the call must report
    // -1.
    char tiny[4];
    const EnvVar quillonHome("QUILLON_HOME", "/srv/q");
    EXPECT_EQ(qport_program_folder(nullptr, tiny, sizeof tiny), -1);
}

TEST(ProgramFolder, HomeHoldsEverything)
{
    QTemporaryDir dir;
    const EnvVar quillonHome("QUILLON_HOME", dir.path().toLocal8Bit().constData());
    EXPECT_EQ(ProgramFile(QStringLiteral("main.db")), dir.filePath(QStringLiteral("main.db")));
    EXPECT_EQ(ProgramDataFile(QStringLiteral("types.db")),
              dir.filePath(QStringLiteral("types.db")));
    EXPECT_EQ(ProgramLibraryFile(QStringLiteral("Firmwares")),
              dir.filePath(QStringLiteral("Firmwares")));
}
