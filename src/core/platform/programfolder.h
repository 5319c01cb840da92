#pragma once
#include <QString>

// Two layouts. A portable folder ($QUILLON_HOME, or the executable's folder when it holds its own
// main.db or types.db, as the build tree does) holds everything. An installed program keeps its
// read-only files under the prefix (<prefix>/share/quillon, <prefix>/lib/quillon) and writes to
// the user's data folder, because its own folder is not writable.

// The folder of the files the program writes: main.db, EventLog.txt, ForcedTypes.ini, _cache,
// _pages, registry.ini, ports/. Created when missing. Returned without a trailing separator;
// empty when there is none (see ProgramFolderProblem).
QString ProgramFolder();

// Why no program folder can be found (no home at all); empty when there is one. The programs
// check it at start and refuse to run, so nothing is written into some other folder.
QString ProgramFolderProblem();

// A file or folder name inside ProgramFolder(); empty when there is none.
QString ProgramFile(const QString& name);

// Read-only data shipped with the program: types.db, PhysicalUnits/, translations/.
QString ProgramDataFile(const QString& name);

// Libraries the program loads: the master library, Firmwares/ with the loader.
QString ProgramLibraryFile(const QString& name);
