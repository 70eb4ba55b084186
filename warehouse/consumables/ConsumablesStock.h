#pragma once
// The consumables store's stock, counted by service link code: what was entered by hand
// (Vorod_Daro) less what reception gave out (morajeat.tedad_darman of every visit row of
// the code, whatever its date, department or payment). Always computed, never stored.
#include <QString>
#include <vector>

namespace clinic {
class Database;
}  // namespace clinic

namespace clinic::warehouse {

namespace consumables {

struct CodeStock {
    qint64 in = 0;    // TedadVorod
    qint64 out = 0;   // TedadMasraf
    qint64 stock() const { return in - out; }
    // "15-6=9": what the entry window's stock label shows.
    QString label() const;
};

// Mojodi_Code_Ertebat: the stock of one link code (entries above 0 only).
CodeStock Mojodi_Code_Ertebat(Database& db, const QString& codeErtebat);

struct StockRow {
    QString codeErtebat;
    QString nameDarman;
    qint64 mojodi = 0;
};
// The stock of every link code of list_code_ertebat, lowest first (one grouped query; the
// result belongs to the caller, so two workstations computing at once never meet).
std::vector<StockRow> Mojodi_Daro(Database& db);

}  // namespace consumables

}  // namespace clinic::warehouse
