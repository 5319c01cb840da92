#pragma once
// The inputs a fuzz target starts from or once failed on, run through its entry in every build.
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <cstdint>

// Runs each file of the folders under tests/fuzz/ through run(data, size), each traced by its
// name; the number of files run.
template <class Run> int ReplayFuzzInputs(std::initializer_list<const char*> folders, Run run)
{
    const QString root = qEnvironmentVariable("QUILLON_SOURCE_DIR") + QStringLiteral("/tests/fuzz/");
    int inputs = 0;
    for (const char* folder : folders) {
        const QDir dir(root + QLatin1String(folder));
        for (const QString& name : dir.entryList(QDir::Files)) {
            QFile file(dir.filePath(name));
            EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
            const QByteArray data = file.readAll();
            SCOPED_TRACE(name.toStdString());
            run(reinterpret_cast<const uint8_t*>(data.constData()), size_t(data.size()));
            ++inputs;
        }
    }
    return inputs;
}
