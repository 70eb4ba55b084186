#pragma once
// The department box of the history windows: departments by name, the chosen one's code.
#include "patients/history/HistoryChecklist.h"

#include <QComboBox>

namespace clinic::patients::history {

// Fills the box with the departments and selects `current` (none selected when absent).
inline void fillDepartments(QComboBox* box, Database& db, qint64 current) {
    box->clear();
    for (const Department& d : departments(db)) box->addItem(d.name, d.code);
    box->setCurrentIndex(box->findData(current));
}

// The chosen department's code, 0 for none.
inline qint64 chosenDepartment(const QComboBox* box) {
    return box->currentIndex() < 0 ? 0 : box->currentData().toLongLong();
}

}  // namespace clinic::patients::history
