#pragma once
// The patient picture slot window and its viewer join the program.
namespace clinic::patients::pictureslots {
void registerPictureSlots();
}
