#pragma once
// The imaging links' entries: the named hook Link_Program_Bimar that every "link" button
// calls with the patient's code, and the link window that the image bank opens by name.
namespace clinic::dental {

void registerImaging();

}  // namespace clinic::dental
