#pragma once
#include <QString>
#include <QStringList>

struct TFileOwner
{
    uint Gid = 0;
    uint Mode = 0;
};

// The one way the port checks see the system: on Linux /sys, /proc and /dev under a root folder
// ("/" on a live system, a fixture tree in tests), plus who the user is. Tests replace the
// identity and ownership calls, which a fixture tree cannot carry without root rights.
// On Windows the paths name keys and values of HKEY_LOCAL_MACHINE below a root key (none on a
// live system, a fixture key in tests), with forward slashes: ReadText gives a value as text,
// List a key's subkeys and values; MayOpen opens a COM device. There are no links, owners or
// groups there.
class TSysView
{
public:
    explicit TSysView(const QString& root = QStringLiteral("/"));
    virtual ~TSysView();

    // The first line of a file, trimmed; empty when unreadable.
    QString ReadText(const QString& path) const;
    // A symbolic link's target as stored; empty when path is no link.
    QString ReadLink(const QString& path) const;
    // path with every link of its last component followed, as an absolute path of the system.
    QString Resolve(const QString& path) const;
    // The folder a path's links lead to on disk, as an absolute path of the system.
    QString CanonicalFolder(const QString& path) const;
    QStringList List(const QString& folder) const;
    bool Exists(const QString& path) const;

    virtual bool Owner(const QString& path, TFileOwner& owner) const;
    virtual QString GroupName(uint gid) const;
    // Whether the user may open path for reading and writing (ACLs and all, on a live system).
    virtual bool MayOpen(const QString& path) const;
    virtual qint64 OwnProcessId() const;

private:
    QString Local(const QString& path) const;
    QString FRoot;
};
