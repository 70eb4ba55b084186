/*
 * Builds the period's closing table from one grouped query over morajeat. Each group is one
 * insurer, doctor and percentage, and is added into a cash total, a service count and two ordered
 * maps that live only for the call. The rows then go out in a fixed order: cash, insurers,
 * doctors, registered patients, services and the clinic's share. The last row uses totals gathered
 * while the insurer and doctor rows are written, so those loops must run before it.
 */
#include "reception/statements/ClosingStatement.h"
#include "reception/report_templates/ExactSums.h"
#include "core/db/Database.h"
#include "core/lookup/Lookups.h"
#include "records/visit/ServiceLines.h"

#include <map>

namespace clinic::reception::statements {

QString cashHeading() { return QString::fromUtf8("  کل  صندوق "); }
QString insurersHeading() { return QString::fromUtf8("**** کارکرد  بيمه ها"); }
QString doctorsHeading() { return QString::fromUtf8("**** کارکرد پزشکان"); }
QString patientsRowName() { return QString::fromUtf8("__تعداد بيماران__"); }
QString servicesRowName() { return QString::fromUtf8("__تعداد سرويس هاي ارائه شده__"); }
QString clinicShareRowName() { return QString::fromUtf8("__ سهم کلینیک __"); }

namespace {

constexpr int kNameLength = 36;   // the statement's Name column

struct Insurer {
    qint64 lines = 0;
    Money share;
};
struct Doctor {
    qint64 lines = 0;
    Money paid, insured;
};

// Binds code as the one value of sql, so the text must hold exactly one place and select the name
// as its first field.
QString nameOf(Database& db, const char* sql, qint64 code) {
    return db.scalar(QString::fromLatin1(sql), {code}).toString();
}

}  // namespace

DataTable closingStatement(Database& db, const Period& p) {
    const Conditions lines = periodLines(p);
    // One pass over the period's lines (the date index carries it), grouped finely enough
    // for every row of the statement; the rows are then added up here. The insurers' and
    // doctors' line counts and the services count by the visit lines' own rule: a payment or
    // refund line of any desk carries money, summed with the rest, but is no service.
    const QVariant cashDesk = records::visit::cashDeskService(db);
    // The two cashDesk values are bound first because the line count and the service count stand
    // in the select list, ahead of the period's conditions. The field names are matched by
    // position, so they must follow the outer select's order.
    const DataTable groups = exactRows(
        db,
        QStringLiteral("SELECT g.code_bimeh, g.code_pezeshk, g.darsad, g.tedad, g.services, %1 FROM"
                       " (SELECT m.code_bimeh AS code_bimeh, m.code_pezeshk AS code_pezeshk, m.darsad_pezeshk AS darsad,"
                       " %5 AS tedad, %6 AS services, %2, %3"
                       " FROM morajeat m WHERE 1=1%4 GROUP BY m.code_bimeh, m.code_pezeshk, m.darsad_pezeshk) g")
            .arg(sumsAsText({"bes", "bimeh"}), reception::reporttemplates::exactSum("m.r_bes", "bes"),
                 reception::reporttemplates::exactSum("m.r_bimeh", "bimeh"), lines.andClause(),
                 records::visit::countServiceLines("m"), records::visit::sumServices("m")),
        QVariantList{cashDesk, cashDesk} + lines.values(),
        {"code_bimeh", "code_pezeshk", "darsad", "tedad", "services", "bes", "bimeh"}, {"bes", "bimeh"});

    Money cash;
    qint64 services = 0;
    std::map<qint64, Insurer> insurers;
    // The percentage is part of the key because shares at different rates can't be worked out from
    // one sum: 100 at 40 and 100 at 50 give 40 and 50, printed as two rows for the doctor.
    std::map<std::pair<qint64, qint64>, Doctor> doctors;   // by doctor and percentage
    for (int r = 0; r < groups.rowCount(); ++r) {
        const Money paid = Money::fromVariant(groups.value(r, "bes"));
        const Money insured = Money::fromVariant(groups.value(r, "bimeh"));
        const qint64 count = groups.value(r, "tedad").toLongLong();
        cash += paid;
        services += groups.value(r, "services").toLongLong();
        // An insurer comes back in several groups, one for each doctor and percentage, so its
        // figures are added and not set. A null code reads as 0 and joins the lines without an
        // insurer.
        Insurer& i = insurers[groups.value(r, "code_bimeh").toLongLong()];
        i.lines += count;
        i.share += insured;
        Doctor& d = doctors[{groups.value(r, "code_pezeshk").toLongLong(), groups.value(r, "darsad").toLongLong()}];
        d.lines += count;
        d.paid += paid;
        d.insured += insured;
    }

    DataTable t(QStringList{"Code", "Tedad", "Name", "Bedehkari", "bestankari"});
    t.setMoneyField("Bedehkari");
    t.setMoneyField("bestankari");
    auto add = [&](qint64 code, qint64 count, const QString& name, const Money& in, const Money& out) {
        t.addRow({code, count, name.left(kNameLength), in.toVariant(), out.toVariant()});
    };
    add(0, 0, cashHeading(), {}, {});
    add(0, 0, QStringLiteral("0"), cash, {});

    add(0, 0, insurersHeading(), {}, {});
    Money insurersTotal;
    for (const auto& [code, i] : insurers) {
        // Lines without an insurer and insurers with a zero sum get no row. They add nothing to
        // insurersTotal either, which keeps the clinic's row in step with the printed ones.
        if (code == 0 || i.share == Money()) continue;
        add(code, i.lines, nameOf(db, "SELECT name_bimeh FROM bimeha WHERE code_bimeh=?", code), i.share, {});
        insurersTotal += i.share;
    }

    add(0, 0, doctorsHeading(), {}, {});
    Money doctorsTotal;
    for (const auto& [key, d] : doctors) {
        // The test looks at the paid sum alone, for this doctor and percentage together.
        if (key.first == 0 || d.paid == Money()) continue;
        // With 100 paid, 50 from the insurer and a percentage of 40, the share is 150 x 40 / 100 =
        // 60.
        const Money share = (d.paid + d.insured).percent(int64_t(key.second));
        add(key.first, d.lines, Name_Pezeshk_With_Code(db, key.first), {},
            share);
        doctorsTotal += share;
    }

    // The alias b puts the date, shift and user conditions on the patient's own record, so this
    // counts registrations in the period and not patients seen in it.
    const Conditions registered = periodLines(p, QStringLiteral("b"));
    add(0, db.scalar(QStringLiteral("SELECT COUNT(*) FROM bimaran b WHERE 1=1") + registered.andClause(), registered.values())
               .toLongLong(),
        patientsRowName(), {}, {});
    add(0, services, servicesRowName(), {}, {});
    // With cash of 100, insurers' rows of 50 and doctors' rows of 60, the clinic keeps 90.
    add(0, 0, clinicShareRowName(), {}, cash + insurersTotal - doctorsTotal);
    return t;
}

}  // namespace clinic::reception::statements
