#pragma once
#include <QString>
#include <optional>

// ForcedTypes.ini in the program folder: section "ForcedTypes", keys "ALL" or an identifier,
// values the identifier to take instead. The first key in file order that is ALL or equals the
// identifier read wins. nullopt when the file or a matching key is missing.
std::optional<quint16> ForcedType(const QString& iniPath, quint16 mbid);
