/*
 * Builds the data and helpers that the image bank tests share on top of PatientTest. SetUp grants
 * the rights, adds the patients, makes the lookup tables and installs a service-name hook, and
 * TearDown takes the hook out again. Tests then insert pictures through pic(), which fills the
 * picture column from jpeg() unless they pass their own bytes. Codes the hook is asked for collect
 * in servicesAsked.
 */
#pragma once
// A clinic with two patients, the lookups the image bank shows and a user with every right
// of the image bank; pictures go in directly. Reception's service names stand in.
#include "core/db/CodeSlices.h"
#include "core/db/Schema.h"
#include "core/module/HookNames.h"
#include "core/module/NamedHooks.h"
#include "patients/tests/PatientFixture.h"

#include <QBuffer>
#include <QImage>

namespace clinic::test {

class ImageBankTest : public PatientTest {
protected:
    // The base SetUp runs first, because the rights, patients and tables below go into the state
    // and db it prepares.
    void SetUp() override {
        PatientTest::SetUp();
        for (const char* r : {"ab_view_image", "ab_insert_image", "ab_edit_image", "ab_del_image", "ab_report_image"})
            state.rights.insert(r, 1);
        put(1, {{"name", "Ali"}, {"famil", "Karimi"}});
        put(2, {{"name", "Sara"}, {"famil", "Ahmadi"}});
        schema::ensureTable(db, "pezeshkan", {"code_pezeshk INTEGER NOT NULL", "name_pezeshk VARCHAR(100)",
                                              "active SMALLINT DEFAULT 1"});
        schema::ensureTable(db, "bimeha", {"code_bimeh INTEGER NOT NULL", "name_bimeh VARCHAR(100)"});
        schema::ensureTable(db, "bakhshha", {"code_bakhsh INTEGER NOT NULL", "name_bakhsh VARCHAR(100)"});
        schema::ensureTable(db, "morajeat", {"code_morajeh INTEGER NOT NULL", "code_bimar INTEGER",
                                             "code_darman INTEGER", "tarikh VARCHAR(10)"});
        db.exec("INSERT INTO pezeshkan (code_pezeshk, name_pezeshk) VALUES (5, 'Dr Nouri')");
        db.exec("INSERT INTO bimeha (code_bimeh, name_bimeh) VALUES (7, 'Tamin')");
        db.exec("INSERT INTO bakhshha (code_bakhsh, name_bakhsh) VALUES (9, 'Radiology')");
        // Reception's catalogue names the services; it stands in with one service.
        modules::setHook(modules::hooknames::ServiceNames, [this](AppState& s, const QVariantList& a) {
            EXPECT_EQ(s.db, &db);
            servicesAsked << codesFrom(a.value(0));
            QHash<qint64, QString> names;
            // Only code 40 gets a name, so a visit with another service code tests the unnamed
            // case.
            if (servicesAsked.last().contains(40)) names.insert(40, "Scaling");
            return QVariant::fromValue(names);
        });
    }
    void TearDown() override {
        // The hook captures this fixture, so it must go before the fixture does.
        modules::setHook(modules::hooknames::ServiceNames, {});
        PatientTest::TearDown();
    }
    // One entry per hook call, holding the codes of that call.
    QList<QList<qint64>> servicesAsked;
    // JPEG bytes of a plain picture of the colour.
    static QByteArray jpeg(QColor colour, QSize size = {16, 12}, const char* format = "JPG") {
        QImage img(size, QImage::Format_RGB32);
        img.fill(colour);
        QByteArray bytes;
        QBuffer b(&bytes);
        b.open(QIODevice::WriteOnly);
        img.save(&b, format);
        return bytes;
    }
    // A picture row; returns its key.
    qint64 pic(qint64 code_bimar, const QString& tarikh, const QVariantHash& cols = {}) {
        QStringList names{"code_bimar", "tarikh", "image_bimar"};
        QVariantList vals{code_bimar, tarikh, cols.value("image_bimar", jpeg(Qt::red))};
        // image_bimar is already among the names, with the caller's bytes or the red default;
        // adding it again would name the column twice in the INSERT.
        for (auto it = cols.begin(); it != cols.end(); ++it)
            if (it.key() != "image_bimar") { names << it.key(); vals << it.value(); }
        QStringList marks(names.size(), "?");
        return db.insertReturningId("INSERT INTO Bimaran_Image (" + names.join(",") + ") VALUES (" + marks.join(",") + ")",
                                    vals, "id");
    }
};

}  // namespace clinic::test
