#pragma once
// The walk-in patient dialog: a name, a count, optionally a free price and a payment kind
// for a line taken from a shortcut key without registering the patient. It writes nothing;
// the caller builds the line from what it hands back, and only when it was confirmed.
#include "core/money/Money.h"
#include <QDialog>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace clinic {
struct AppState;
}

namespace clinic::reception::walkin {

struct WalkInAnswer {
    bool confirmed = false;        // Taeid_Bimar_Sarpaei: "OK" only
    QString name;                  // Name_Bimar_Sarpaei, trimmed
    qint64 count = 1;              // Tedad_Darman_Sarpaei
    std::optional<Money> amount;   // Mablagh_Bimar_Sarpaei; empty box: the caller's own amount
    qint64 codePay = 0;            // Code_Pay_Sarpaei
};

class TF_bimar_sarpaei : public QDialog {
    Q_OBJECT
public:
    TF_bimar_sarpaei(AppState& state, const QString& description, QWidget* parent = nullptr);

    // What the dialog hands back once closed, however it closed.
    const WalkInAnswer& answer() const { return m_answer; }
    std::function<void(const QString&)> tell;

    void confirm();   // "OK"

    void done(int r) override;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    // Reads the boxes into the answer; false (with the message shown) when the count or
    // the price is no number: the dialog stays open.
    bool take();

    AppState& m_state;
    WalkInAnswer m_answer;
    bool m_confirming = false;
    QLabel* Label_Sharh_darman = nullptr;
    QLineEdit* E_bimar_sarpaei = nullptr;
    QLineEdit* E_Tedad_Darman = nullptr;
    QLineEdit* E_R_Azad = nullptr;
    QLabel* Label_E_R_Azad = nullptr;
    QComboBox* DBLCB_Name_Pay = nullptr;
    QPushButton* BB_OK = nullptr;
};

// Opens the dialog modally and returns its answer.
WalkInAnswer askWalkIn(AppState& state, const QString& description, QWidget* parent);

}  // namespace clinic::reception::walkin
