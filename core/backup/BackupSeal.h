#pragma once
// The program's own backups carry a seal: a keyed hash of the whole file made with this
// installation's key, appended as a short trailer (the file stays one file, so it survives
// being mailed, zipped or copied). A restore copies the payload to a private file while it
// checks the seal and works only on that copy, so what was checked is what is restored.
// A file without a valid seal (another installation's, an older backup, or one changed
// after it was written) is foreign: only an administrator may restore it, after confirming.
#include "core/concurrent/Progress.h"

#include <QString>

namespace clinic::backup {

// Appends the seal to a finished backup file. Returns the error text, empty on success.
QString sealFile(const QString& path);

struct Unsealed {
    QString error;         // the copy could not be made (nothing else is then known)
    bool stopped = false;  // the user stopped it: no copy (error says so)
    bool trusted = false;  // sealed with this installation's key and unchanged since
};

// Copies the backup at `from` to `to` without its seal (a file without one is copied whole)
// and tells whether the seal holds. `to` is created readable by its owner only. The copy of a
// large file reports how far it is and ends, removing `to`, when the user stops.
Unsealed copyUnsealed(const QString& from, const QString& to, progress::Progress& progress = progress::none());

}  // namespace clinic::backup
