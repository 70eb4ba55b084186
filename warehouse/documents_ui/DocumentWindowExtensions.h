#pragma once
// The document window is one window that several desks add to (the list tab, line entry
// boxes, prints, transfers) without the window knowing them: each desk registers an
// extension once from its module's register function, and every TF_Anbar runs all of
// them, in registration order, at the end of its constructor.
#include <functional>

namespace clinic::warehouse {

class TF_Anbar;
using DocumentWindowExtension = std::function<void(TF_Anbar&)>;

void addDocumentWindowExtension(DocumentWindowExtension ext);
// Runs every registered extension on the window (TF_Anbar's constructor calls it).
void runDocumentWindowExtensions(TF_Anbar& window);
// Tests: forget the registered extensions.
void clearDocumentWindowExtensions();

}  // namespace clinic::warehouse
