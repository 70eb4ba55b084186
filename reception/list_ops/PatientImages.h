#pragma once
// N103 "نمایش تصاویر بیمار ": the images window for the current visit line. The window lists
// the visit's own images, or all of the patient's when the visit has none.
#include "core/db/Database.h"
#include "reception/admission/DeskMenu.h"

namespace clinic::reception::listops {

// The name the images window is opened by, and its hand-over: the patient and the visit.
inline constexpr const char* ImagesWindow = "TF_Bimaran_Image";

// With ab_view_image (else " عدم مجوز "): opens the images window for the current line: the
// patient code and the visit code as its arguments and in the hand-over (Image_Code_Bimar,
// Image_Code_Morajeh).
void Show_Bimar_Images(admission::DeskView& v);

}  // namespace clinic::reception::listops
