#pragma once
#include <QStringList>

// The program's looks: the platform's own ("Windows", the name a main.db written on Windows
// stores for it) and two of the program's own over Fusion, each a palette and a style sheet.
namespace Styles {
inline const QString Platform = QStringLiteral("Windows");
inline const QString IcebergClassico = QStringLiteral("Iceberg Classico");
inline const QString SapphireKamri = QStringLiteral("Sapphire Kamri");

// Every style name, platform look first.
QStringList Names();
// What the style menu shows for a style.
QString Caption(const QString& name);
// Makes the named style the application's; false (and nothing changes) for an unknown name.
bool Apply(const QString& name);
// The name of the style applied last; empty before the first.
QString Active();
// Start-up: "Iceberg Classico", then the stored style when it is one of the names (exact,
// case-sensitive); anything else leaves "Iceberg Classico".
void ApplyAtStart(const QString& lastGUIStyle);
} // namespace Styles
