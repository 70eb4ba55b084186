#pragma once
// The imaging program's own database, reached through a QtSql connection of its own: the
// driver and place come from the settings (ODBC to its SQL Server at the clinic, an SQLite
// file in the tests). Only the objects the link uses are read or written: the patients table
// injek, the view View_ImgInfo of pictures not yet handled and imginfo_tarnsferred, where a
// handled picture is recorded. Every value is bound. A failed statement throws DbError.
#include "dental/imaging/ImagingSettings.h"

#include <QDateTime>
#include <QString>
#include <QVariantList>
#include <functional>
#include <vector>

class QSqlQuery;

namespace clinic::dental::imaging {

struct ImagingPicture {
    qint64 seq = 0;
    QString chart;       // the patient's code, as the imaging program keeps it
    QDateTime C_Date;    // invalid when the stored value is no date
    int c_type = 0;
};

class ImagingGateway {
public:
    ImagingGateway();
    ~ImagingGateway();
    ImagingGateway(const ImagingGateway&) = delete;
    ImagingGateway& operator=(const ImagingGateway&) = delete;

    // Closes the link and opens it anew with the settings; false with the driver's reason.
    bool connect(const ImagingSettings& s, QString* error = nullptr);
    void close();
    bool isOpen() const;

    bool hasChart(const QString& chart);
    void insertPatient(const QString& chart, const QString& name);
    // Pictures not yet handled, newest first: at most `limit` of those `wanted` accepts
    // (reading stops there).
    std::vector<ImagingPicture> pendingPictures(int limit, const std::function<bool(qint64 seq)>& wanted);
    void markHandled(qint64 seq);

private:
    QSqlQuery run(const QString& sql, const QVariantList& params);
    QString m_name;
};

}  // namespace clinic::dental::imaging
