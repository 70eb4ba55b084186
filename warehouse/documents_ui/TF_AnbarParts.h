#pragma once
// The controls of TF_Anbar, shared by its two source files (layout and commands).
#include "core/money/Money.h"
#include "warehouse/documents/DocumentStore.h"
#include "warehouse/documents_ui/TF_Anbar.h"

#include <QHash>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace clinic::warehouse {

struct TF_Anbar::Widgets {
    // Header fields.
    QLineEdit* num = nullptr;
    QLineEdit* tarikh = nullptr;
    QLabel* storeLabel = nullptr;
    QLineEdit* storeCode = nullptr;
    QComboBox* store = nullptr;
    QPushButton* storeDots = nullptr;
    QLabel* partyLabel = nullptr;
    QLineEdit* partyCode = nullptr;
    QComboBox* party = nullptr;
    QPushButton* partyDots = nullptr;
    QLineEdit* shH = nullptr;
    QComboBox* pa = nullptr;
    QComboBox* pb = nullptr;
    // Under the lines.
    QLineEdit* sharh = nullptr;
    QLineEdit* jam = nullptr;
    QLineEdit* ezaf = nullptr;
    QLineEdit* kasr = nullptr;
    QLineEdit* kol = nullptr;
    QLabel* sumQin = nullptr;
    QLabel* sumQout = nullptr;
    QLabel* balanceCaption = nullptr;
    QLabel* balance = nullptr;
    // Commands.
    QPushButton *first = nullptr, *prior = nullptr, *next = nullptr, *last = nullptr;
    QPushButton *add = nullptr, *edit = nullptr, *save = nullptr, *cancel = nullptr, *del = nullptr;
    QPushButton *post = nullptr, *debit = nullptr, *credit = nullptr, *statement = nullptr, *exit = nullptr;
    QAction *actAdd = nullptr, *actEdit = nullptr, *actSave = nullptr, *actDel = nullptr, *actExit = nullptr;
    // The stores the user may pick (empty: any), and each goods' stock in the document's store.
    QList<qint64> allowedStores;
    bool storesRestricted = false;
    QHash<qint64, Quantity> stock;
    // The header as it was when editing began: a save over another workstation's is refused.
    HeaderValues asRead;
};

}  // namespace clinic::warehouse
