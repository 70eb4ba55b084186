#pragma once
// Adds the registry's bulk corrections, deletes, exports, printouts and summaries to its
// command list (insurance/registry_ui/RegistryCommands.h). Each command asks its questions
// through desktop_db::hostUi (tests answer with desktop_db::setHostAsk and read the messages
// from their report host) and calls the plain functions of this folder.
namespace clinic::insurance {

void registerRegistryOperations();

}  // namespace clinic::insurance
