// Every seed and every input the register map fuzzer once failed on must end in a map or in a
// refusal with a line and a reason.
#include "registermapfuzz.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

TEST(RegisterMapFuzzRegressions, InputsEndInAMapOrARefusal)
{
    const QString root = qEnvironmentVariable("QUILLON_SOURCE_DIR") + QStringLiteral("/tests/fuzz/");
    int inputs = 0;
    for (const char* folder : {"registermap_corpus", "registermap_regressions"}) {
        const QDir dir(root + QLatin1String(folder));
        for (const QString& name : dir.entryList(QDir::Files)) {
            QFile file(dir.filePath(name));
            ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
            const QByteArray data = file.readAll();
            SCOPED_TRACE(name.toStdString());
            EXPECT_NO_THROW(FuzzRegisterMap(reinterpret_cast<const uint8_t*>(data.constData()), size_t(data.size())));
            ++inputs;
        }
    }
    EXPECT_GT(inputs, 3) << "no inputs under " << root.toStdString();
}
