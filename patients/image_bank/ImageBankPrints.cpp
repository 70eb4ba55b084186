/*
 * Turns picture rows into printable reports along two routes. The template route collects a row's
 * fields and the slot pictures into report data and hands them to the report engine with an
 * editable page. The other route writes its HTML here: a page head, a body of escaped values, and
 * a closing step that reads the page setup back from that head. Both routes fetch fields and bytes
 * through the bank by row id, and pictures travel inside the page as data URIs, so no temporary
 * picture files are written.
 */
#include "patients/image_bank/ImageBankPrints.h"
#include "patients/image_bank/ImageBankTexts.h"
#include "core/db/Database.h"
#include "core/report/FixedLayout.h"
#include "core/report/ReportHost.h"
#include "core/report/ReportTemplates.h"
#include "core/settings/SettingsReaders.h"
#include "core/state/AppState.h"
#include "patients/PatientCodes.h"
#include "patients/camera/StoredPicture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace clinic::patients::imagebank {

namespace {

QString setting(Database& db, const char* column) {
    return settingText(db, "setting", column);
}

// An <img> of the picture: stretched to the box, or at its natural size within the box.
QString imgTag(const QByteArray& stored, int boxW, int boxH, bool stretch) {
    const QString uri = pictureUri(stored);
    // Without a JPEG in the bytes there is no tag at all, so the page prints with its text and no
    // broken image.
    if (uri.isEmpty()) return {};
    // The natural size decides only when stretch is off. A 1360x1000 picture in a 680x820 box
    // shrinks by half to 680x500, while a 300x200 one stays as it is, since nothing is enlarged.
    QSize size = pictures::storedImage(stored).size();
    if (stretch) size = {boxW, boxH};
    else if (size.width() > boxW || size.height() > boxH) size.scale(boxW, boxH, Qt::KeepAspectRatio);
    // The URI can go in before the sizes because base64 text holds no percent sign that the later
    // arg calls could take for a place marker.
    return QStringLiteral("<img src=\"%1\" width=\"%2\" height=\"%3\">").arg(uri).arg(size.width()).arg(size.height());
}

// Escapes both parts itself, so callers pass plain text; text already escaped would show its
// entities on paper.
QString label(const QString& caption, const QString& value) {
    return "<td><b>" + report::escaped(caption) + "</b> " + report::escaped(value) + "</td>";
}

// Gives display text that is not yet escaped: it must go through label or report::escaped before
// it joins the HTML.
QString text(const QVariantMap& r, const char* field) { return report::displayText(r.value(QLatin1String(field))); }

// %1 is the title and %2 the page size. The body is left open for page() to close, and the "100%;"
// in the style survives arg because no digit follows its percent sign.
const QString PageHead = QStringLiteral(
    "<!DOCTYPE html><html dir=\"rtl\"><head><meta charset=\"utf-8\"><title>%1</title>"
    "<meta name=\"page-size\" content=\"%2\"><meta name=\"page-margins\" content=\"8\">"
    "<style> body { font-size: 10pt; } h3 { text-align: center; } table { width: 100%; } </style></head><body>");

// A page built here from escaped values: not run through the template tags, so that a note
// holding "{{" prints as typed.
report::Rendered page(const QString& html) {
    report::Rendered r;
    // Size and margins come from the meta tags that PageHead wrote, so a layout changes its paper
    // by the head's second argument alone.
    r.page = report::pageSetupFromTemplate(html);
    r.html = html + "</body></html>";
    r.title = texts::Caption;
    r.ok = true;
    return r;
}

// The page foot: the centre's address and the printing time ('%' would be read as a page
// number place).
QString foot(Database& db) {
    return setting(db, "address").replace('%', QChar(0x066A)) + "   " + report::printedAt();
}

}  // namespace

QString templateRelative(int slotCount) {
    return QStringLiteral("patients/image_bank/FR_bimaran_image_%1_.html").arg(slotCount);
}

QString pictureUri(const QByteArray& stored) {
    const int at = JpegStartsInBlob(stored);
    if (at < 0) return {};
    return QStringLiteral("data:image/jpeg;base64,") + QString::fromLatin1(stored.mid(at).toBase64());
}

// With 4 slots and two ticked pictures a and b the result is a, b, b, b: the index stops at size -
// 1. The empty list is tested first because that index would be -1.
QStringList slotPictures(int slotCount, const QStringList& ticked) {
    QStringList out;
    for (int k = 0; k < slotCount; ++k) out << (ticked.isEmpty() ? QString() : ticked.value(std::min<int>(k, ticked.size() - 1)));
    return out;
}

ImageBankPrints::ImageBankPrints(Database& db, AppState& state) : m_db(db), m_state(state), m_bank(db, state) {}

report::ReportData ImageBankPrints::rowData(const QVariantMap& record) {
    report::ReportData d;
    // The row version serves the saving of edits and is kept out of the fields a template can
    // show.
    for (auto it = record.begin(); it != record.end(); ++it)
        if (it.key() != "row_version") d.setValue(it.key(), it.value());
    // Set after the loop, so that the star or blank stands in place of the true/false value copied
    // from the record.
    d.set("selected", record.value("selected").toBool() ? QStringLiteral("*") : QString());
    d.set("onvan", setting(m_db, "onvan"));
    return d;
}

ImageBankPrints::TemplateRun ImageBankPrints::runTemplate(int slotCount, TemplateCommand command, qint64 currentId,
                                                          const SearchBoxes& boxes, const ImageList& shown) {
    TemplateRun run;
    const QString relative = templateRelative(slotCount);
    if (command == TemplateCommand::Target) {
        // The folder of the user's copy, with the shipped template copied there to edit; the
        // folder is all the user is shown.
        const QString user = report::userCopyPath(relative);
        const QString shipped = report::shippedPath(relative);
        // The folder must exist before the copy, as QFile::copy creates no directories.
        QDir().mkpath(QFileInfo(user).absolutePath());
        // A copy the user already has is left alone, so edits made to it survive another use of
        // this command.
        if (!QFileInfo::exists(user) && QFileInfo::exists(shipped)) {
            QFile::copy(shipped, user);
            // QFile::copy carries the source's permissions over; a read-only shipped template
            // would otherwise give a copy the user could not save.
            QFile::setPermissions(user, QFile::permissions(user) | QFileDevice::WriteOwner);
        }
        report::host().openFolder(QFileInfo(user).absolutePath());
        return run;
    }
    const QString path = report::templatePath(relative);
    if (!QFileInfo::exists(path)) {
        report::host().message(texts::NoTemplate + path);
        return run;
    }
    // The current row's fields fill the single values of the page, even when the pictures come
    // from a list of ticked rows.
    report::ReportData data = rowData(m_bank.record(currentId));
    QStringList pictures;
    if (slotCount == 1) {
        pictures << pictureUri(m_bank.storedBytes(currentId));
    } else {
        const Listing listing = m_bank.tickedList(boxes);
        ImageList rows = shown;
        // A refusal is told, but the print goes on with the rows the window already shows, and
        // relisted stays unset so the window keeps its list.
        if (!listing.result.ok) {
            report::host().message(listing.result.message);
        } else {
            for (const QString& n : listing.notes) report::host().message(n);
            rows = listing.rows;
            run.relisted = rows;
        }
        std::vector<report::ReportData> items;
        for (const ListRow& r : rows) {
            // items.size() is still this row's index here. With 10 rows and 4 slots, 4 pictures
            // are read from the database while all 10 rows enter the list.
            if (int(items.size()) < slotCount) pictures << pictureUri(m_bank.storedBytes(r.id));
            items.push_back(rowData(m_bank.record(r.id)));
        }
        data.setList("DB_Bimaran_Image", items);
        pictures = slotPictures(slotCount, pictures);
    }
    for (int k = 0; k < slotCount; ++k) data.set("Picture" + QString::number(k + 1), pictures.value(k));
    const report::Outcome o =
        command == TemplateCommand::Show ? report::showReport(relative, data) : report::designReport(relative, data);
    // NotPrinted counts as shown too; with the remaining outcomes the flag stays false.
    run.shown = o == report::Outcome::Previewed || o == report::Outcome::Printed || o == report::Outcome::Designed ||
                o == report::Outcome::NotPrinted;
    return run;
}

// Returns a body without page head or end, so one page can use it alone and allPictures can join
// many. The picture is fitted into 680x820 and never stretched.
QString ImageBankPrints::a4Body(qint64 id, const QString& onvan) {
    const QVariantMap r = m_bank.record(id);
    QString h = "<h3>" + report::escaped(onvan) + "</h3>";
    h += "<p align=\"center\">" + imgTag(m_bank.storedBytes(id), 680, 820, false) + "</p><table><tr>";
    h += label(QStringLiteral("بيمار"), text(r, "name_bimar")) + label(QStringLiteral("كد "), text(r, "code_bimar"));
    h += label(QStringLiteral("پزشك"), text(r, "name_pezeshk")) + label(QStringLiteral("كد "), text(r, "code_pezeshk"));
    h += "</tr><tr>" + label(QStringLiteral("تاريخ "), text(r, "tarikh")) + label(QStringLiteral("سريال"), text(r, "id"));
    h += "<td colspan=\"2\"><b>" + report::escaped(QStringLiteral("شرح ")) + "</b> " + report::escaped(text(r, "sharh")) +
         "</td></tr></table>";
    return h;
}

report::Rendered ImageBankPrints::fixedLayout(FixedLayoutKind kind, qint64 id, bool stretch) {
    const QString onvan = setting(m_db, "onvan");
    QString html;
    switch (kind) {
    case FixedLayoutKind::A4:
        html = PageHead.arg(texts::Caption, "A4") + a4Body(id, onvan);
        break;
    case FixedLayoutKind::A5: {
        const QVariantMap r = m_bank.record(id);
        html = PageHead.arg(texts::Caption, "A5") + "<h3>" + report::escaped(onvan) + "</h3>";
        html += "<p align=\"center\">" + imgTag(m_bank.storedBytes(id), 480, 520, stretch) + "</p><table><tr>";
        html += label(QStringLiteral("بيمار"), text(r, "name_bimar")) + label(QStringLiteral("كد "), text(r, "code_bimar"));
        html += label(QStringLiteral("پزشك"), text(r, "name_pezeshk")) + label(QStringLiteral("كد "), text(r, "code_pezeshk"));
        html += "</tr><tr>" + label(QStringLiteral("تاريخ "), text(r, "tarikh")) + label(QStringLiteral("سريال"), text(r, "id"));
        // The printing time stands in the table because this layout gets no page foot; the A4
        // layout has it there.
        html += label(QStringLiteral("شرح "), text(r, "sharh")) + label(QString(), report::printedAt()) + "</tr></table>";
        break;
    }
    case FixedLayoutKind::Small: {
        const QVariantMap r = m_bank.record(id);
        html = PageHead.arg(texts::Caption, "100x150") + "<p align=\"center\"><b>" + report::escaped(onvan) + "</b><br>";
        html += report::escaped(text(r, "name_bimar")) + " &nbsp; " + report::escaped(text(r, "code_bimar")) + "</p>";
        html += "<p align=\"center\">" + imgTag(m_bank.storedBytes(id), 300, 280, stretch) + "</p>";
        html += "<p>" + report::escaped(text(r, "tarikh")) + " &nbsp; " + report::escaped(text(r, "insert_time")) + "<br>" +
                report::escaped(text(r, "sharh")) + "<br>" + report::escaped(report::printedAt()) + "</p>";
        break;
    }
    }
    report::Rendered out = page(html);
    if (kind == FixedLayoutKind::A4) out.pageFooter = foot(m_db);
    return out;
}

report::Rendered ImageBankPrints::allPictures(const ImageList& rows) {
    const QString onvan = setting(m_db, "onvan");
    QString html = PageHead.arg(texts::Caption, "A4");
    // The page break goes before each picture but the first, which avoids a blank page at the
    // start.
    for (int i = 0; i < rows.size(); ++i)
        html += (i ? "<div style=\"page-break-before: always\">" : "<div>") + a4Body(rows[i].id, onvan) + "</div>";
    report::Rendered out = page(html);
    out.pageFooter = foot(m_db);
    return out;
}

}  // namespace clinic::patients::imagebank
