/*
 * Keeps one process-wide list of callbacks and runs them on a window in the order they were added;
 * empty callbacks are dropped on entry, so the loop calls each unchecked.
 */
#include "warehouse/documents_ui/DocumentWindowExtensions.h"

#include <vector>

namespace clinic::warehouse {

namespace {
std::vector<DocumentWindowExtension>& extensions() {
    static std::vector<DocumentWindowExtension> all;
    return all;
}
}  // namespace

void addDocumentWindowExtension(DocumentWindowExtension ext) {
    if (ext) extensions().push_back(std::move(ext));
}

void runDocumentWindowExtensions(TF_Anbar& window) {
    for (const DocumentWindowExtension& ext : extensions()) ext(window);
}

void clearDocumentWindowExtensions() { extensions().clear(); }

}  // namespace clinic::warehouse
