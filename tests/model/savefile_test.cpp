// Files written whole or not at all: a write that fails part way (here the file size limit of the
// process, which fails a write as a full disk does) leaves the old file and names the reason.
#include "core/base/savefile.h"
#include "core/model/template.h"
#include "testhome.h"
#include "core/workspace/commissioningreport.h"

#include <QFile>
#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <sys/resource.h>

namespace {
// Writes beyond `bytes` fail with EFBIG for as long as the object lives.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        FOldSignal = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &FOld);
        rlimit limit = FOld;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &FOld);
        std::signal(SIGXFSZ, FOldSignal);
    }

private:
    rlimit FOld{};
    void (*FOldSignal)(int) = nullptr;
};

QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}
} // namespace

TEST(SaveFile, AWriteThatFailsPartWayKeepsTheOldFileAndSaysWhy)
{
    TestHome home;
    const QString big(20000, QLatin1Char('x'));
    const std::vector<std::pair<const char*, std::function<QString(const QString&)>>> writers = {
        {"whole file", [&](const QString& p) { return SaveWholeFile(p, big.toUtf8()); }},
        {"template", [&](const QString& p) { return TTemplate::Save(p, big); }},
        {"report", [&](const QString& p) { return TCommissioningReport::Save(p, big); }},
    };
    for (const auto& [name, save] : writers) {
        const QString path = home.File(QStringLiteral("kept.txt"));
        ASSERT_EQ(SaveWholeFile(path, "old content"), QString()) << name;
        QString why;
        {
            FileSizeLimit limit(4096);
            why = save(path);
        }
        EXPECT_FALSE(why.isEmpty()) << name;
        EXPECT_EQ(contents(path), "old content") << name;
        EXPECT_EQ(save(path), QString()) << name << ": and without the limit it is written";
        EXPECT_EQ(contents(path).size(), big.size()) << name;
    }
}
