#pragma once
#include "core/script/tree.h"

// Parses a unit ("unit X; ... end.") or a bare program (declarations and a main block whose
// Result is the program's value). Throws EScriptError with the line and what was expected.
std::unique_ptr<TUnitTree> ParseUnit(const QString& text);

// Limits of the tree's shape, so that parsing and evaluating stay within the stack.
constexpr int MaxNesting = 200;
