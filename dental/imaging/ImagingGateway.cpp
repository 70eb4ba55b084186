/*
 * Keeps one named QtSql connection to the imaging database and runs the link's few statements on
 * it. connect() must succeed before the queries are used; it registers the connection under
 * m_name, and later calls look it up by that name instead of holding a handle. Reads and writes go
 * through run(), which binds the values and turns a failed prepare or exec into a DbError. A
 * failed connect() is reported by its return value and the optional error text instead.
 */
#include "dental/imaging/ImagingGateway.h"
#include "core/db/Database.h"

#include <QAtomicInt>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace clinic::dental::imaging {

namespace {
// Shared by all gateways so that each gets its own connection name, since QtSql's names are global
// to the process. Only uniqueness matters, so relaxed ordering is enough.
QAtomicInt g_links;

// Takes the variant's own conversion first, then tries the three text layouts in turn, for values
// stored as text. Null or unreadable input gives an invalid QDateTime, not an error.
QDateTime dateOf(const QVariant& v) {
    QDateTime d = v.toDateTime();
    if (d.isValid()) return d;
    const QString text = v.toString().trimmed();
    for (const char* f : {"yyyy-MM-dd HH:mm:ss.zzz", "yyyy-MM-dd HH:mm:ss", "yyyy-MM-ddTHH:mm:ss"}) {
        d = QDateTime::fromString(text, QString::fromLatin1(f));
        if (d.isValid()) return d;
    }
    return {};
}
}  // namespace

ImagingGateway::ImagingGateway() : m_name(QStringLiteral("imaging_link_%1").arg(g_links.fetchAndAddRelaxed(1))) {}

ImagingGateway::~ImagingGateway() { close(); }

void ImagingGateway::close() {
    if (!QSqlDatabase::contains(m_name)) return;
    {
        // The inner block destroys this handle before removeDatabase(), which requires that no
        // handle to the connection is left. The false argument keeps the lookup from opening a
        // closed link.
        QSqlDatabase db = QSqlDatabase::database(m_name, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_name);
}

bool ImagingGateway::isOpen() const {
    return QSqlDatabase::contains(m_name) && QSqlDatabase::database(m_name, false).isOpen();
}

bool ImagingGateway::connect(const ImagingSettings& s, QString* error) {
    close();
    if (!QSqlDatabase::isDriverAvailable(s.driver)) {
        if (error) *error = QStringLiteral("driver %1 is not available").arg(s.driver);
        return false;
    }
    // An existing file only: a typing error must not create an empty imaging database.
    if (s.driver == QLatin1String("QSQLITE") && !QFileInfo::exists(s.database_name)) {
        if (error) *error = QStringLiteral("database file not found");
        return false;
    }
    bool opened = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(s.driver, m_name);
        if (s.driver == QLatin1String("QSQLITE")) {
            db.setDatabaseName(s.database_name);
        } else if (s.driver == QLatin1String("QODBC")) {
            // A full ODBC connection text is taken as it is; else a SQL Server instance and database.
            if (s.instance_name.contains(QLatin1Char('=')))
                db.setDatabaseName(s.instance_name);
            else
                db.setDatabaseName(QStringLiteral("DRIVER={ODBC Driver 18 for SQL Server};SERVER=%1;DATABASE=%2;%3")
                                       .arg(s.instance_name, s.database_name,
                                            s.user_name.isEmpty() ? QStringLiteral("Trusted_Connection=yes;")
                                                                  : QString()));
        } else {
            // Splits at the last colon: "srv:5433" gives host "srv" and port 5433. Without a
            // colon, or with one only at the start, the whole text is the host and the driver's
            // default port stays.
            const int colon = s.instance_name.lastIndexOf(QLatin1Char(':'));
            if (colon > 0) {
                db.setHostName(s.instance_name.left(colon));
                db.setPort(s.instance_name.mid(colon + 1).toInt());
            } else {
                db.setHostName(s.instance_name);
            }
            db.setDatabaseName(s.database_name);
        }
        if (!s.user_name.isEmpty()) {
            db.setUserName(s.user_name);
            db.setPassword(s.password);
        }
        opened = db.open();
        if (!opened && error) *error = db.lastError().text();
    }
    // Runs after the handle's block has ended and the error text has been copied, so a failed
    // attempt leaves no registered connection.
    if (!opened) close();
    return opened;
}

namespace {
// The imaging program's refusal: the user reads a sentence, the driver's words go to the trace.
[[noreturn]] void refused(const QSqlQuery& q, const QString& sql) {
    DbError e(QStringLiteral(" پایگاه داده برنامه تصویربرداری درخواست را نپذیرفت "), sql);
    e.setDetail(q.lastError().text());
    throw e;
}
}  // namespace

QSqlQuery ImagingGateway::run(const QString& sql, const QVariantList& params) {
    QSqlQuery q(QSqlDatabase::database(m_name, false));
    // Has to come before prepare(); rows can then only be read once, in order, without the result
    // being cached.
    q.setForwardOnly(true);
    if (!q.prepare(sql)) refused(q, sql);
    for (const QVariant& p : params) q.addBindValue(p);
    if (!q.exec()) refused(q, sql);
    return q;
}

bool ImagingGateway::hasChart(const QString& chart) {
    QSqlQuery q = run(QStringLiteral("SELECT chart, oldchart, name FROM injek WHERE chart = ?"), {chart});
    return q.next();
}

// The code is bound twice, so chart and oldchart start out equal. No existing row is looked for
// here; hasChart() answers that.
void ImagingGateway::insertPatient(const QString& chart, const QString& name) {
    run(QStringLiteral("INSERT INTO injek (chart, oldchart, name) VALUES (?, ?, ?)"), {chart, chart, name});
}

std::vector<ImagingPicture> ImagingGateway::pendingPictures(int limit, const std::function<bool(qint64)>& wanted) {
    std::vector<ImagingPicture> out;
    // No row limit in the text (each server spells it differently): reading simply stops.
    QSqlQuery q = run(QStringLiteral("SELECT seq, chart, C_Date, c_type FROM View_ImgInfo "
                                     "WHERE transferred IS NULL ORDER BY seq DESC"),
                      {});
    // The limit is tested before next(), so no further row is fetched once the list is full.
    // Refused rows don't count: with limit 2, rows 9, 8, 7, 6 and 8 refused, the result is 9 and
    // 7. An empty `wanted` accepts every row.
    while (int(out.size()) < limit && q.next()) {
        const qint64 seq = q.value(0).toLongLong();
        if (wanted && !wanted(seq)) continue;
        out.push_back({seq, q.value(1).toString(), dateOf(q.value(2)), q.value(3).toInt()});
    }
    return out;
}

void ImagingGateway::markHandled(qint64 seq) {
    run(QStringLiteral("INSERT INTO imginfo_tarnsferred (seq, transferred) VALUES (?, ?)"), {seq, 1});
}

}  // namespace clinic::dental::imaging
