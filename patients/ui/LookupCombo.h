#pragma once
// The pharmacy desk still names the code-and-name box by this older name; it is the core box
// itself, and goes once that desk names clinic::LookupCombo.
#include "core/lookup/LookupCombo.h"

namespace clinic::patients {

class LookupCombo : public clinic::LookupCombo {
    Q_OBJECT
public:
    using clinic::LookupCombo::LookupCombo;
};

}  // namespace clinic::patients
