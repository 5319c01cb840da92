#pragma once
// Files of the user's that nobody else can plant, swap or redirect: a folder only its owner may
// open, and files in it that are read and written without following symbolic links. Caches whose
// content comes from the network live this way, so that another local user can neither feed the
// program their files nor have it write over the user's.
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <optional>

// Makes `folder` a folder of the user's that only the user may open: created when missing (with
// its parents), its permissions narrowed to the owner when they are wider. False, with the reason
// in `why`, when it cannot be made or is no folder of the user's (a symbolic link, a file, another
// user's folder).
bool MakePrivateFolder(const QString& folder, QString* why = nullptr);

// Whether `folder` is a folder of the user's that only the user may open; nothing is changed.
bool IsPrivateFolder(const QString& folder);

struct TPrivateFile
{
    QByteArray Data;
    QDateTime Modified;
};

// The content of a regular file of the user's; nothing for a symbolic link, a folder, a device,
// another user's file or a file that cannot be read.
std::optional<TPrivateFile> ReadPrivateFile(const QString& path);

// Puts `data` under `path` in whole: it is written to a new file beside it, which then replaces
// whatever bears the name, a symbolic link included (the link goes, its target is not touched).
// A broken write leaves the old file as it was.
bool WritePrivateFile(const QString& path, const QByteArray& data, QString* why = nullptr);

// Sets the modification time of a regular file of the user's to now (links are not followed).
bool TouchPrivateFile(const QString& path);

// The stray files of a WritePrivateFile that was interrupted (names beginning ".partial-").
bool IsPartialPrivateFile(const QString& name);
