#pragma once
// The loans of phototherapy devices to patients, and the device table. Rights are checked
// here as well as before the window's questions; texts typed into the search boxes are read
// as whole numbers (letters are refused with a message) and bound.
#include "core/db/Database.h"
#include "core/state/AppState.h"

#include <QString>
#include <optional>

namespace clinic::warehouse {

QString loanNoRightText();        // " عدم مجوز "
QString deviceNoRightText();      // "  عدم مجوز تنظيمات جهت اضافه و ويرايش  "
QString loanSavedText();          // " . مورد ذخيره شد   "

struct Loan {
    qint64 id = 0;                // 0: not saved yet
    qint64 codeBimar = 0;
    QString tarikh;
    QString tarikhBargasht;       // empty while the device is out
    qint64 useTime = 0;
    qint64 codeDastgah = 0;
    QString sharh;
    std::optional<qint64> version;
};

struct Device {
    qint64 codeDastgah = 0;
    QString nameDastgah;
    QString tarikhService;
    qint64 timeService = 0;
    qint64 timeMandeh = 0;
    std::optional<qint64> version;   // nullopt: a new device
};

class DeviceLoans {
public:
    DeviceLoans(Database& db, AppState& state) : m_db(db), m_state(state) {}

    // Throw InputError(loanNoRightText()) without the right.
    void requireInsert() const;
    void requireEdit() const;
    void requireDelete() const;
    bool maySetUpDevices() const;

    // A new loan: dated the working date.
    Loan newLoan() const;
    // The device came back: the return date is the working date.
    Loan returned(Loan loan) const;

    std::optional<Loan> load(qint64 id);
    // Inserts (id 0, needs the insert right) or updates under the version read (the edit
    // right); a loan another workstation changed meanwhile throws StaleRowError.
    void save(Loan& loan);
    void remove(const Loan& loan);

    // The lists, with name_dastgah and name_bimar.
    Rows firstLoans();                                  // the first 1000 loans
    Rows searchByLoan(const QString& text);             // the loan of that number
    Rows searchOpenByDevice(const QString& text);       // not returned, newest first
    Rows searchOpenByPatient(const QString& text);
    Rows outstanding();                                 // every loan not returned

    // "name famil" of a patient; empty for an unknown code.
    QString patientName(qint64 codeBimar);

    Rows devices();
    // Inserts or updates a device; needs AB_Tanzimat (deviceNoRightText()).
    void saveDevice(Device& device);

private:
    Rows loans(const QString& where, const QVariantList& params, const QString& tail);
    Database& m_db;
    AppState& m_state;
};

}  // namespace clinic::warehouse
