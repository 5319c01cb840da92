#include "registermapfuzz.h"
#include "core/catalogue/registermapcsv.h"

#include <cstdlib>

void FuzzRegisterMap(const uint8_t* data, size_t size)
{
    TRegisterMap map;
    try {
        map = ParseRegisterMap(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    } catch (const ERegisterMapError& e) {
        if (e.Line() < 0 || e.Reason().isEmpty())
            std::abort();
        return;
    }
    // What was taken writes out as a file that reads back to the same map.
    const QByteArray written = WriteRegisterMap(map);
    const TRegisterMap again = ParseRegisterMap(written);
    if (WriteRegisterMap(again) != written || again.Rows.size() != map.Rows.size())
        std::abort();
}
