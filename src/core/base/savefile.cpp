#include "core/base/savefile.h"

#include <QSaveFile>

QString SaveWholeFile(const QString& path, const QByteArray& data)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    // QSaveFile's commit does not fail when its own last flush does (the disk filled up under
    // the buffered tail): the flush is checked here, and a failed one discards the new file.
    if (file.write(data) != data.size() || !file.flush() || file.error() != QFileDevice::NoError) {
        const QString why = file.errorString();
        file.cancelWriting();
        return why;
    }
    return file.commit() ? QString() : file.errorString();
}
