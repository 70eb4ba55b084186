#pragma once
// The goods a service consumes each time it is given (Anbar_Itm_Set_Masraf_Darman): the
// service's general list (doctor 0) and a doctor's own list, which replaces the general one
// for that doctor's visits (see warehouse/documents/ConsumptionSet.h). Edited by the holders
// of the settings right; every write is one transaction.
#include "core/db/Database.h"
#include "core/money/Money.h"

#include <QString>
#include <vector>

namespace clinic {
struct AppState;
}

namespace clinic::warehouse::servicegoods {

namespace texts {
inline const QString Caption = QStringLiteral("ست مصرف انبار");
inline const QString NoPermission = QStringLiteral(" No Permission AB_Tanzimat");
inline const QString BadQuantity = QStringLiteral(" تعداد نادرست است : ");
inline const QString DeleteQuestion = QStringLiteral(" ردیف حذف شود ؟ ");
}  // namespace texts

struct ServiceGoodsRow {
    qint64 id = 0;
    int radif = 0;
    qint64 codeKala = 0;
    QString nameKala;
    Money qout;          // quantity per service (exact decimal)
    qint64 codeUnit = 0;
    QString nameUnit;
    Money fi, jam;
    qint64 version = 0;   // row_version as read
};

// A goods item as the goods picker hands it over.
struct PickedGoods {
    qint64 codeKala = 0;
    Money fiForosh;
    qint64 codeUnit = 0;
};

class ServiceGoodsList {
public:
    ServiceGoodsList(Database& db, AppState& state) : m_db(db), m_state(state) {}

    // AB_Tanzimat: without it the list is read only.
    bool canEdit() const;

    // The list of the service for the doctor (0 or below: the general list), by radif.
    std::vector<ServiceGoodsRow> rows(qint64 codeDarman, qint64 codePezeshk) const;

    // A new row with the goods chosen: next radif of (service, doctor), quantity 1, the
    // goods' sale price and unit. Returns its id.
    qint64 addGoods(qint64 codeDarman, qint64 codePezeshk, const PickedGoods& goods);
    // The changes of a row name the row as it was read (`read`): over another workstation's
    // later change or delete of it they throw StaleRowError and write nothing.
    // Another goods item chosen on an existing row: quantity back to 1.
    void setGoods(const ServiceGoodsRow& read, const PickedGoods& goods);
    // Typed quantity and price; Jam = qout × Fi rewritten with them. A text that is not a
    // number is refused (InputError), never stored as 0.
    void setQuantity(const ServiceGoodsRow& read, const QString& typed);
    void setPrice(const ServiceGoodsRow& read, const QString& typed);
    void remove(const ServiceGoodsRow& read);

private:
    void requireEdit() const;
    // Writes the goods row's columns over the version read, stamped with the edit.
    void write(const ServiceGoodsRow& read, const std::vector<std::pair<QString, QVariant>>& columns);
    Database& m_db;
    AppState& m_state;
};

}  // namespace clinic::warehouse::servicegoods
