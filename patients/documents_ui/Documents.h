#pragma once
// Patient and visit documents: the registry's documents page and the visit's description files.
namespace clinic::patients::documents {

// The registry's page "TabSheet_Tozihat_Bimaran" and the window reception opens by name.
void registerDocuments();

}  // namespace clinic::patients::documents
