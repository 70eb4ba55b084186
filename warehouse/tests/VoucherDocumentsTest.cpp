// What the accounts ask of the warehouse documents through the warehouse's hooks: the documents
// the voucher books, and whether a party they name may be deleted.
#include "accounts/parties/PartyRegister.h"
#include "accounts/vouchers/AccountSources.h"
#include "accounts/vouchers/GoodsDocuments.h"
#include "core/module/HookNames.h"
#include "core/module/NamedHooks.h"
#include "core/testing/TestDatabase.h"

#include <gtest/gtest.h>

using namespace clinic;

namespace {

class VoucherDocumentsTest : public test::DbTest {
protected:
    void header(qint64 id, int kind, const char* tarikh, const char* jam, const char* party) {
        db.exec("INSERT INTO Anbar_Hdr (ID_Anbar_Hdr, Num_Anbar_Hdr, Tarikh, Code_Noa_Anbar, Jam, Code_Tafzil)"
                " VALUES (?,?,?,?,?,?)",
                {id, id, tarikh, kind, Money::parse(jam).toVariant(), party});
    }
    void item(qint64 doc, int radif, qint64 kala, const char* jam) {
        db.exec("INSERT INTO anbar_itm (ID_Anbar_Hdr, radif, Code_Kala, Jam) VALUES (?,?,?,?)",
                {doc, radif, kala, Money::parse(jam).toVariant()});
    }
    // "id jam party: goods=jam goods=jam" per document, in the order handed over.
    QStringList handed(int kind, const char* from, const char* to) {
        QStringList out;
        const auto docs = modules::callHook(modules::hooknames::GoodsDocumentsBetween, state, {kind, from, to})
                              .value<accounts::vouchers::GoodsDocuments>();
        for (const auto& d : docs) {
            QString s = QStringLiteral("%1 %2 %3:").arg(d.id).arg(d.jam.toPlainText(), d.party);
            for (const auto& l : d.lines) s += QStringLiteral(" %1=%2").arg(l.goods).arg(l.jam.toPlainText());
            out << s;
        }
        return out;
    }
};
CLINIC_ON_ENGINES(VoucherDocumentsTest);

// Documents of the kind within the dates in id order, each with its own lines in row order
// whatever order they were written in; a document without lines comes with none.
TEST_P(VoucherDocumentsTest, DocumentsOfAKindWithinTheDatesComeWithTheirLines) {
    header(5, 1, "1405/02/10", "500.7", "3001 ");
    header(3, 1, "1405/02/11", "40", "3002");
    header(4, 2, "1405/02/10", "9", "3003");      // another kind
    header(6, 1, "1405/02/12", "8", "3004");      // after the range
    header(2, 1, "1405/02/09", "7", "3005");      // before it
    header(9, 1, "1405/02/10", "1", "3006");      // no lines
    item(5, 2, 8, "200.7");
    item(5, 1, 7, "300");
    item(3, 1, 7, "40");
    item(4, 1, 7, "9");
    item(6, 1, 7, "8");
    item(2, 1, 7, "7");
    struct Case {
        int kind;
        const char *from, *to;
        QStringList expected;
    } cases[] = {
        {1, "1405/02/10", "1405/02/11",
         {"3 40 3002: 7=40", "5 500.7 3001 : 7=300 8=200.7", "9 1 3006:"}},
        {2, "1405/02/10", "1405/02/10", {"4 9 3003: 7=9"}},
        {1, "1405/02/13", "1405/02/20", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(handed(c.kind, c.from, c.to).join(" | ").toStdString(), c.expected.join(" | ").toStdString()) << c.kind << " " << c.from << ".." << c.to;
}

// The goods asked for, each with its name and accounts as stored; a code without goods is
// left out.
TEST_P(VoucherDocumentsTest, GoodsComeWithTheirNamesAndAccounts) {
    db.exec("INSERT INTO kala (code_kala, name_kala, code_kol, code_goroh, code_moein, code_tafzil) VALUES"
            " (7, 'Gauze', '15', '1', '151', '7 '), (8, 'Syringe', '16', NULL, '161', '8'), (9, 'Other', '1', '1', '1', '1')");
    const auto rows = modules::callHook(modules::hooknames::GoodsAccounts, state,
                                        {QVariant::fromValue(QList<qint64>{8, 7, 10})})
                          .value<accounts::vouchers::AccountSourceRows>();
    QStringList got;
    for (const auto& r : rows) got << QStringList{QString::number(r.code), r.name, r.kol, r.goroh, r.moein, r.tafzil}.join(',');
    EXPECT_EQ(got.join(" | ").toStdString(), "7,Gauze,15,1,151,7  | 8,Syringe,16,,161,8");
}

// A party a document names by its detail code stays; once no document names it, it goes.
TEST_P(VoucherDocumentsTest, APartyADocumentNamesIsNotDeleted) {
    state.rights.insert("ab_del_moshtari", 1);
    using accounts::parties::DeleteOutcome;
    db.exec("INSERT INTO moshtari (code_moshtari, name_moshtari, code_tafzil) VALUES (5, 'Supplier', '3005')");
    header(1, 1, "1405/02/10", "10", "3005");
    header(2, 1, "1405/02/10", "10", "3006");
    EXPECT_EQ(accounts::parties::remove(db, state, 5), DeleteOutcome::InUse);
    db.exec("DELETE FROM Anbar_Hdr WHERE ID_Anbar_Hdr=1");
    EXPECT_EQ(accounts::parties::remove(db, state, 5), DeleteOutcome::Deleted);
}

}  // namespace
