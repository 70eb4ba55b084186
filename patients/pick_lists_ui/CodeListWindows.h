#pragma once
// The class and job lists are kept by this desk; other desks (the parties register) open
// them by their window names TF_Tabagheh and TF_job.
namespace clinic::patients::picklists {

void registerCodeListWindows();

}  // namespace clinic::patients::picklists
