#pragma once
#include <cstddef>
#include <cstdint>

// Feeds one input to the lexer, parser and evaluator: as a unit or program whose routines are
// all called, and as a register script. Script errors are expected outcomes; anything else
// (a crash, a sanitizer report, another exception) is a finding.
void FuzzScript(const uint8_t* data, size_t size);
