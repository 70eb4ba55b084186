#pragma once
// The export command of the registry, without its window: reads the search's sheets, builds
// the layout's file and saves its four copies. The caller asks the layout's question first.
// It may run off the window on a connection of its own: it reports how many sheets and
// lines it read, and stops when asked until the copies are being written (nothing of the
// file is written before that).
#include "core/concurrent/Progress.h"
#include "insurance/claims/ClaimFile.h"
#include "insurance/claims/ClaimSaving.h"

namespace clinic::insurance::claims {

struct ClaimExport {
    std::optional<ClaimRefusal> refusal;   // nothing was written
    QString warning;                       // shown once; the files were written all the same
    int sheets = 0;                        // the RC written
    SavedClaimFile saved;                  // saved.error: a copy failed (those before it stay)
    QString message;                       // the done message when all four copies were written
    bool stopped = false;                  // the user stopped it: nothing was written
};

ClaimExport exportClaimFile(Database& db, const ClaimVariant& variant, const ClaimHeader& header,
                            const SheetFilter& filter, const QString& insurerName,
                            progress::Progress& progress = progress::none());

}  // namespace clinic::insurance::claims
