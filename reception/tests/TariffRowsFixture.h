#pragma once
// Tariff rows for the commands that change the listed rows of the tariff window: rows made
// through the catalogue's own saving, the window's filter, and the whole catalogue as stored
// (to show that a refused or failed command wrote nothing).
#include "core/testing/TestDatabase.h"
#include "reception/catalogue/Catalogue.h"

namespace clinic::test {

class TariffRowsTest : public DbTest {
protected:
    // A row of department 1 whose free price is all the patient's.
    void add(qint64 code, qint64 insurer, const QString& link, qint64 price, double k) {
        reception::catalogue::ServiceRow s;
        s.code_darman = code;
        s.code_bimeh = insurer;
        s.code_bakhsh = 1;
        s.name_darman = "S" + QString::number(code);
        s.code_ertebat = link;
        s.r_azad = Money::whole(price);
        s.r_bimar = Money::whole(price);
        s.zarib_k = k;
        ASSERT_TRUE(reception::catalogue::saveService(db, state, s, true).saved);
    }
    reception::catalogue::ServiceRow row(qint64 code) { return *reception::catalogue::findService(db, code); }
    reception::catalogue::CatalogueFilter listed(qint64 insurer = 10, qint64 dept = 1) {
        reception::catalogue::CatalogueFilter f;
        f.code_bimeh = insurer;
        f.code_bakhsh = dept;
        return f;
    }
    QList<QVariantList> snapshot() {
        QList<QVariantList> out;
        for (const reception::catalogue::ServiceRow& s : reception::catalogue::allServicesByName(db)) out << (s.values() << s.row_version);
        return out;
    }
};

}  // namespace clinic::test
