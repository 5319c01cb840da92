#pragma once
#include <QList>
#include <QString>
#include <QVariant>
#include <atomic>
#include <functional>

// How a persisted property is stored: one text, or (Object) an XML document of the object's
// published properties.
enum class TPropertyKind { Integer, Boolean, String, Object };

// Declares one persisted property: the setting name it is stored under, its kind, and how to read
// and write it. Read gives an int, a bool or a QString; for an object, its document text.
// Write receives the same.
struct TAtDBName
{
    QString Name;
    TPropertyKind Kind = TPropertyKind::String;
    std::function<QVariant()> Read;
    std::function<void(const QVariant&)> Write;
    // For an object: joins this program's changes into a text that another program saved since
    // it was loaded (loaded, ours, stored -> the text to save). Without it ours wins.
    std::function<QString(const QString& loaded, const QString& ours, const QString& stored)> Merge;

    bool SimpleType() const { return Kind != TPropertyKind::Object; }
};

// An object whose properties the settings store persists.
class TDBPersistent
{
public:
    virtual ~TDBPersistent() = default;
    virtual QList<TAtDBName> DBProperties() = 0;
};

// One-line declarations of persisted fields.
TAtDBName DBField(const QString& name, QString& field);
TAtDBName DBField(const QString& name, int& field);
TAtDBName DBField(const QString& name, bool& field);
TAtDBName DBField(const QString& name, std::atomic<int>& field);
TAtDBName DBField(const QString& name, std::atomic<bool>& field);
