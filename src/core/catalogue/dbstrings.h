#pragma once
#include <QString>

// A catalogue text as it is shown: every "\n" escape (either case) becomes LF CR, and the macro
// tokens @CM0, @DD1, @RDn and @LDn (any case, an optional closing "@") become the decimal
// separator and the translated fixed wordings; unknown tokens stay. Throws ECatalogueError on a
// token number beyond 32 bits.
QString ExpandDBStrings(const QString& text);
