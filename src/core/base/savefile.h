#pragma once
// Files the user keeps (templates, backups, reports, exports): a new content replaces the old one
// only once every byte of it was written, so a full disk or a failing medium leaves the old file
// as it was instead of an empty one.
#include <QByteArray>
#include <QString>

// Writes data under path in whole. Empty on success, else why it failed (the old file stays).
QString SaveWholeFile(const QString& path, const QByteArray& data);
