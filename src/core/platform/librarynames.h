#pragma once
#include <QString>

// The file name of the Modbus master library in the program's library folder: libmbmaster.so, or
// on Windows modbus.dll, the name the catalogues know there.
QString MasterLibraryName();
