#pragma once
#include "core/base/dbname.h"

#include <optional>

// The text a simple setting is stored as: integers in decimal, Booleans "1"/"0", strings as they
// are.
QString SettingToText(TPropertyKind kind, const QVariant& value);

// The value of a stored text. An empty or NULL text counts as "0". Integers: decimal or "$" hex,
// anything else 0. Booleans: any non-zero number or "True" is true, "0" or "False" false (any
// case); any other text has no value (nullopt), so the property keeps what it has.
std::optional<QVariant> SettingFromText(TPropertyKind kind, const QString& stored);
