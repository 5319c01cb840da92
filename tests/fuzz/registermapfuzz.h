#pragma once
#include <cstddef>
#include <cstdint>

// Feeds one input to the register map reader and, when it is taken, writes the map and reads
// it again. A refusal with a line and a reason is an expected outcome; anything else (a crash,
// a sanitizer report, another exception, a written map that does not read back the same) is a
// finding.
void FuzzRegisterMap(const uint8_t* data, size_t size);
