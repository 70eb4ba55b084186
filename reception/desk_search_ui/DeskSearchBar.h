#pragma once
// The admission desk's search boxes: visit code, sheet code, the sheet and referral of the
// current line, the number box (personnel, insurance, national or barcode number) and the
// card reader's box. The desk gives the hooks that list lines and choose a patient.
#include "reception/admission/DeskContext.h"
#include "reception/visit/VisitLine.h"
#include "reception/visit/VisitListQuery.h"
#include <QWidget>
#include <functional>

class QLineEdit;
class QPushButton;
class QToolButton;

namespace clinic::reception::desksearch {

// Primes the quick patient search with the number box: as an insurance number when the
// desk's tick says so, else as a personnel number; the whole text as card text.
void primeQuickSearch(AppState& state, const QString& typed, bool asInsuranceNumber);

class DeskSearchBar : public QWidget {
    Q_OBJECT
public:
    // numberBox: the desk's ME_sh_kargozini, whose Enter calls numberEntered().
    DeskSearchBar(admission::DeskContext& ctx, QLineEdit* numberBox, QWidget* parent);

    std::function<int(const Conditions&, visit::ListOrder order)> showList;   // lines listed
    std::function<void(qint64 codeBimar)> choosePatient;   // to the patient box, focus there
    std::function<qint64()> quickSearch;                   // the patient chosen there, or 0
    std::function<void()> focusPatient;                    // the patient box, nobody chosen
    std::function<void()> focusGrid;
    std::function<visit::VisitLine()> currentLine;
    std::function<void(const QString&)> setCaption;
    std::function<void(const QString&)> tell;
    std::function<bool(const QString&)> ask;

    void showLine(const visit::VisitLine& line);   // the sheet and referral buttons' texts
    void visitCodeEntered();
    void sheetCodeEntered();
    void sheetClicked();
    // Another desk shows a sheet: its code and the line's in the two boxes, its lines listed.
    void showSheet(qint64 codeNoskheh, qint64 codeMorajeh);
    void referralClicked();
    void numberEntered();
    void openCardBox();   // SB_Read_Card
    void cardRead();      // E_Card_Read clicked once the reader typed into it
    // Leaving the description number of a line being typed: false when it repeats another
    // line of the patient and the user did not want to go on.
    bool descriptionNumberAccepted(const visit::VisitLine& line, bool lineBeingTyped);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void listByCode(QLineEdit* box, const std::function<std::optional<Conditions>(const QString&)>& filter);
    void listAll(const Conditions& f);

    admission::DeskContext& m_ctx;
    QLineEdit* m_number;
    QLineEdit* E_Code_Morajeh = nullptr;
    QLineEdit* E_Code_Noskheh = nullptr;
    QLineEdit* E_Card_Read = nullptr;
    QPushButton* DBT_code_noskheh = nullptr;
    QPushButton* DBT_code_moarefi = nullptr;
    QToolButton* SB_Read_Card = nullptr;
};

}  // namespace clinic::reception::desksearch
