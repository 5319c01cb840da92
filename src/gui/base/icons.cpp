/*
 * Finds icons by role or by name. SharedIcon looks the role up in a fixed table, prefers the
 * desktop theme's icon where the table names one, and keeps the result for later calls. OwnIcon
 * builds an icon from the program's resources and also supplies the fallback for a theme that
 * lacks the icon.
 */
#include "gui/base/icons.h"

#include <QFile>
#include <QHash>

namespace {
// Own is set in every entry, because SharedIcon builds that icon even where a theme name is given.
struct TIconSource
{
    const char* Theme; // a freedesktop icon name, or nullptr where no theme icon means the same
    const char* Own;
};

const QHash<int, TIconSource>& sources()
{
    static const QHash<int, TIconSource> list{
        {icoComPort, {nullptr, "port"}},
        {icoDeviceNew, {nullptr, "device"}},
        {icoDeviceNewDetectOnly, {nullptr, "device-detect-only"}},
        {icoRegEditable, {nullptr, "reg-editable"}},
        {icoRegReadOnly, {nullptr, "reg-read-only"}},
        {icoRegNoEditor, {nullptr, "reg-no-editor"}},
        {icoRead, {nullptr, "read"}},
        {icoWrite, {nullptr, "write"}},
        {icoUndo, {nullptr, "undo"}},
        {icoOpen, {"document-open", "open"}},
        {icoSaveAs, {"document-save-as", "save-as"}},
        {icoRegWithDependents, {nullptr, "reg-dependents"}},
        {icoDeviceIdentified, {nullptr, "device-identified"}},
        {icoDeviceNoAnswer, {nullptr, "device-no-answer"}},
        {icoDetectOnlyIdentified, {nullptr, "detect-only-identified"}},
        {icoDetectOnlyNoAnswer, {nullptr, "detect-only-no-answer"}},
        {icoRegistersTab, {nullptr, "registers"}},
        {icoSpecialFunctionsTab, {nullptr, "special-functions"}},
        {icoNetworkLine, {nullptr, "network-line"}},
    };
    return list;
}
} // namespace

QIcon SharedIcon(int role)
{
    static QHash<int, QIcon> cache;
    if (const auto cached = cache.constFind(role); cached != cache.constEnd())
        return *cached;
    const auto source = sources().constFind(role);
    // The role numbers have gaps: 1, for example, has no entry and gives a null icon, which is not
    // cached.
    if (source == sources().constEnd())
        return {};
    const QIcon own = OwnIcon(QLatin1String(source->Own));
    const QIcon icon = source->Theme ? QIcon::fromTheme(QLatin1String(source->Theme), own) : own;
    cache.insert(role, icon);
    return icon;
}

QIcon OwnIcon(const QString& name)
{
    const QString svg = QStringLiteral(":/icons/%1.svg").arg(name);
    if (QFile::exists(svg))
        return QIcon(svg);
    QIcon icon;
    // For the name "open" this adds ":/icons/open-16.png" and so on up to 256, letting Qt pick the
    // closest size when it paints.
    for (const int size : {16, 24, 32, 48, 256})
        icon.addFile(QStringLiteral(":/icons/%1-%2.png").arg(name).arg(size), QSize(size, size));
    return icon;
}
