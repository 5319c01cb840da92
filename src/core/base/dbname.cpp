/*
 * Builds the descriptors through which a field is read and written as a QVariant. Each DBField
 * overload picks the kind that fits the field's type and hands over to plain or atomic. The
 * closures hold a reference to the field, not a copy, so the field must outlive its descriptor.
 */
#include "core/base/dbname.h"

namespace {
template <class T>
TAtDBName plain(const QString& name, TPropertyKind kind, T& field)
{
    // The empty last member is Merge: for these fields this program's value wins.
    return {name, kind, [&field] { return QVariant::fromValue(field); },
            [&field](const QVariant& v) { field = v.value<T>(); }, {}};
}

template <class T>
TAtDBName atomic(const QString& name, TPropertyKind kind, std::atomic<T>& field)
{
    // Each access is one atomic load or store, so other threads may use the field meanwhile.
    return {name, kind, [&field] { return QVariant::fromValue(field.load()); },
            [&field](const QVariant& v) { field.store(v.value<T>()); }, {}};
}
} // namespace

TAtDBName DBField(const QString& name, QString& field)
{
    return plain(name, TPropertyKind::String, field);
}

TAtDBName DBField(const QString& name, int& field)
{
    return plain(name, TPropertyKind::Integer, field);
}

TAtDBName DBField(const QString& name, bool& field)
{
    return plain(name, TPropertyKind::Boolean, field);
}

TAtDBName DBField(const QString& name, std::atomic<int>& field)
{
    return atomic(name, TPropertyKind::Integer, field);
}

TAtDBName DBField(const QString& name, std::atomic<bool>& field)
{
    return atomic(name, TPropertyKind::Boolean, field);
}
