#pragma once
// Upkeep of the lookup's two caches. Both only ever remove regular files with the names the lookup
// gives its files, in a folder that is the user's alone, and follow no symbolic link.
#include <QString>

// Removes the cached pages, then the folder when nothing else is left in it. Closing the window
// does it; a folder that is a link or not the user's alone is left as it is.
void RemovePageCache(const QString& folder);

// Removes the pictures not used for `maxAgeSecs`, then the least recently used ones until the
// rest fit in `maxBytes`. The lookup marks a picture as used whenever it takes it from the cache.
void PrunePictureCache(const QString& folder, qint64 maxAgeSecs, qint64 maxBytes);
