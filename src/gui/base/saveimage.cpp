/*
 * Encodes the picture in memory first and writes only a complete result, so a failed encoding
 * leaves the file at the path untouched.
 */
#include "gui/base/saveimage.h"
#include "core/base/savefile.h"

#include <QBuffer>
#include <QCoreApplication>

QString SaveImageFile(const QString& path, const QImage& image, const char* format)
{
    QByteArray data;
    QBuffer buffer(&data);
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, format))
        return QCoreApplication::translate("SaveImageFile", "the picture could not be made as %1")
            .arg(QString::fromLatin1(format));
    return SaveWholeFile(path, data);
}
