#pragma once
// The quick-entry pick list (kala_entekhab_sari) of the user at this workstation, and the
// goods bound to the 25 picture buttons (kala_button).
#include "core/db/Database.h"
#include "core/money/Money.h"
#include "core/state/AppState.h"
#include "warehouse/line_entry/Workstation.h"

#include <array>

namespace clinic::warehouse {

inline constexpr int FirstButton = 101;
inline constexpr int LastButton = 125;
inline constexpr int ButtonCount = LastButton - FirstButton + 1;
using ButtonGoods = std::array<qint64, ButtonCount>;   // index 0 = button 101; 0 = no goods

ButtonGoods buttonGoods(Database& db);
void saveButtonGoods(Database& db, const ButtonGoods& codes);

// Under button n: the goods' sale price grouped by threes, or, for a code missing from the
// goods, the message naming the button; nothing for an unassigned button.
struct ButtonLabel {
    int button = 0;
    QString label;     // set when the goods exist
    QString missing;   // set when they do not
};
std::vector<ButtonLabel> buttonLabels(Database& db, const ButtonGoods& codes);
QString missingButtonGoodsText(int button);

struct PickRow {
    qint64 id = 0;
    int radif = 0;
    qint64 codeKala = 0;
    qint64 codeUnit = 0;
    qint64 tedad = 0;
    Money price;
    QString name;
};

struct PickSums {
    qint64 tedad = 0;
    Money price;
};

class PickList {
public:
    PickList(Database& db, const AppState& state) : m_db(db), m_owner(Workstation::of(state)) {}

    void clear();
    // One press on a button bound to this goods code. A button with no goods (0) does nothing
    // and gives 0; otherwise the pick row's id.
    qint64 press(qint64 codeKala);
    void remove(qint64 pickId);
    std::vector<PickRow> rows();
    PickSums sums();

private:
    Database& m_db;
    Workstation m_owner;
};

}  // namespace clinic::warehouse
