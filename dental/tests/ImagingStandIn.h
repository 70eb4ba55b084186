#pragma once
// A stand-in for the imaging program: its database as an SQLite file (patients injek, the
// pictures, the handled list imginfo_tarnsferred and the view View_ImgInfo over them) and
// its picture folder of tiny bitmaps, with the link's settings pointing at both.
#include "dental/imaging/ImagingSettings.h"
#include "dental/imaging/PictureFiles.h"
#include "core/db/Database.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

namespace clinic::test {

struct ImagingStandIn {
    QTemporaryDir dir;
    Database db;
    dental::imaging::ImagingSettings settings;

    ImagingStandIn() {
        ConnectionParams p;
        p.engine = Engine::Sqlite;
        p.sqliteFile = dir.filePath("easydent.db");
        db.open(p);
        // A name the imaging program refuses, to see a failing insert.
        db.exec("CREATE TABLE injek (chart VARCHAR(20), oldchart VARCHAR(20), name VARCHAR(100) CHECK (name <> 'FAIL'))");
        db.exec("CREATE TABLE imgdata (seq INTEGER PRIMARY KEY, chart VARCHAR(20), C_Date DATETIME, c_type INTEGER)");
        db.exec("CREATE TABLE imginfo_tarnsferred (seq INTEGER, transferred BOOLEAN)");
        db.exec("CREATE VIEW View_ImgInfo AS SELECT d.seq, d.chart, d.C_Date, d.c_type, t.transferred "
                "FROM imgdata d LEFT JOIN imginfo_tarnsferred t ON t.seq = d.seq");
        QDir(dir.path()).mkpath("pictures");
        settings.driver = "QSQLITE";
        settings.database_name = p.sqliteFile;
        settings.imagefiles_path = dir.filePath("pictures") + "/";
        settings.destination_path = dir.filePath("jpeg") + "/";
        settings.failure_limit = 2;
    }
    static QDateTime at(int second) { return QDateTime(QDate(2024, 3, 15), QTime(9, 30, second)); }
    // A picture row; the bitmap goes into each of the given subfolders.
    void picture(qint64 seq, const QString& chart, int second, int c_type, const QStringList& subfolders) {
        db.exec("INSERT INTO imgdata (seq, chart, C_Date, c_type) VALUES (?, ?, ?, ?)",
                {seq, chart, at(second).toString("yyyy-MM-dd HH:mm:ss"), c_type});
        for (const QString& sub : subfolders) putBitmap(sub, second, c_type);
    }
    void putBitmap(const QString& sub, int second, int c_type) {
        QDir(settings.imagefiles_path).mkpath(sub);
        QImage img(4, 3, QImage::Format_RGB32);
        img.fill(Qt::red);
        img.save(settings.imagefiles_path + sub + "/" + dental::imaging::bitmapName(at(second), c_type), "BMP");
    }
    QList<qint64> handledSeqs() {
        QList<qint64> out;
        for (const Row& r : db.rows("SELECT seq FROM imginfo_tarnsferred ORDER BY seq")) out << r.integer("seq");
        return out;
    }
};

}  // namespace clinic::test
