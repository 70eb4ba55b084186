#pragma once

namespace clinic::dental {

// Dentistry: the dental chart, the tooth picker, treatment plans, the dental laboratory
// and the links to the dental imaging programs.
void registerDentalModule();

}  // namespace clinic::dental
