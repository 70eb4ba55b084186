#pragma once
// "صندوق": the cashier's window over the cash-desk routines (CashDesk.h). Thin: it reads the
// boxes, asks, and shows the lists; every rule lives in the routines it calls.
#include "reception/cashdesk/CashDesk.h"
#include <QWidget>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTimer;

namespace clinic {
struct AppState;
}

namespace clinic::reception::cashdesk {

class TF_Sandogh : public QWidget {
    Q_OBJECT
public:
    explicit TF_Sandogh(AppState& state, QWidget* parent = nullptr);
    ~TF_Sandogh() override;

    // Named routines of the window.
    void Show_Bimar_Sandogh(qint64 codeBimar);
    void Refresh_Bedehkaran_Sandogh();
    void Refresh_Morajeat_Pardakht_Nashode();
    void Refresh_Daryafti_Sandogh();
    void Mandeh_Pezeshkan_Bimar(qint64 codeBimar);
    void Mandeh_Bakhshha_Bimar(qint64 codeBimar);
    void Sabt_Daryaft_Sandogh();          // Enter in the pay-kind box
    void Del_Daryaft_Sandogh();           // N_Del on the current receipt
    void Print_Ghabz_Sandogh();           // the current receipt, straight out
    void reprintReceipt();                // N_Print_Ghabz

    // Messages and questions go through these so tests can answer them.
    std::function<void(const QString&)> tell;
    std::function<bool(const QString&)> ask;
    // Receipts go to this PDF instead of the printer when set.
    QString receiptPdf;
    // The card terminal; by default the workstation's terminal.
    std::function<void(const QString& amountText)> sendToTerminal;
    // Credit discount after a payment (admission's routine), by patient code.
    std::function<void(qint64 codeBimar)> creditDiscount;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void build();
    void openLists();
    void doctorChosen();
    void leaveDepartment();
    void leaveAmount();
    // The payment typed in the boxes; nullopt without a loaded patient or a non-zero amount.
    std::optional<Payment> typedPayment() const;
    // Whether "ارسال به پوز" may charge the card: a loaded patient and the payment step's checks.
    bool mayChargeCard();
    void showKeptReplies();
    void takeLine(int row);
    void loadDebtor(int row);
    qint64 boxInteger(QLineEdit* box, const QString& caption) const;
    // The loaded patient's code (0 when none); the refresh seconds typed (0: no reloads).
    qint64 loadedPatient() const;
    qint64 refreshSeconds() const;
    Money patientBalance() const;
    void fillBalances(QTableWidget* grid, const std::vector<accounts::GroupBalance>& rows);
    qint64 currentReceipt() const;

    AppState& m_state;
    Database& m_db;
    DeskSettings m_set;
    bool m_showListAtOpen = true;
    std::vector<PayableLine> m_payable;
    std::vector<Debtor> m_debtors;
    DayReceipts m_receipts;

    QLineEdit* E_Code_Bimar = nullptr;
    QLineEdit* E_Selected_Code_Pezeshk = nullptr;
    QLabel* L_Name_Pezeshk = nullptr;
    QLineEdit* E_Code_Bakhsh = nullptr;
    QLineEdit* E_r_bes = nullptr;
    QLabel* E_Hint = nullptr;
    QLabel* L_Pos_Kept = nullptr;   // the terminal's replies no payment line records yet
    QPushButton* BB_Send_Pos = nullptr;
    QComboBox* DBLCB_Name_Pay = nullptr;
    QCheckBox* CB_Auto_Print = nullptr;
    QLineEdit* DBE_S_Mandeh = nullptr;
    QLineEdit* DBE_code_bimar = nullptr;
    QLineEdit* DBE_sh_bimeh = nullptr;
    QLineEdit* DBE_mobil = nullptr;
    QLineEdit* DBE_tel = nullptr;
    QLineEdit* DBE_name = nullptr;
    QLineEdit* DBE_famil = nullptr;
    QTableWidget* DBGrid_DS_All_Morajeat = nullptr;
    QTableWidget* DBG_Morajeat = nullptr;
    QTableWidget* DBG_Q_SB_Pezeshk = nullptr;
    QTableWidget* DBG_Q_SB_Bakhsh = nullptr;
    QTableWidget* DBG_Morajeat_Sandogh = nullptr;
    QLineEdit* DBE_s_r_bes = nullptr;
    QLineEdit* E_Timer_Auo_Refresh = nullptr;
    QTimer* Timer_Refresh_Morajeat = nullptr;
    QCheckBox* DBCB_Show_List_bedehi_sandogh = nullptr;
    QCheckBox* DBCB_Enable_Pish_Pardakht = nullptr;
    QWidget* m_balanceBox = nullptr;
};

}  // namespace clinic::reception::cashdesk
