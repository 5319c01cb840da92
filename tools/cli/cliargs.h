#pragma once
// Taking options out of a command's arguments.
#include <QStringList>

// The value after option, removed with it; empty when absent.
inline QString takeOption(QStringList& args, const QString& option)
{
    const int i = args.indexOf(option);
    if (i < 0 || i + 1 >= args.size())
        return QString();
    const QString value = args.at(i + 1);
    args.remove(i, 2);
    return value;
}

// Whether flag was given; removed.
inline bool takeFlag(QStringList& args, const QString& flag)
{
    return args.removeAll(flag) > 0;
}
