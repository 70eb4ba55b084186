#pragma once
// The two panels under the slot grid: Panel_Tozihat (details and marks of the current
// slot, the refresh button and the automatic refresh) and Panel_Show_Aks (the day's
// counters, the patient's portrait and the shortcut buttons). They show; the book acts.
#include "appointments/book/BookList.h"

#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace clinic::appointments {

class SlotPanels : public QObject {
    Q_OBJECT
public:
    explicit SlotPanels(QWidget* owner);
    QWidget* Panel_Tozihat = nullptr;
    QWidget* Panel_Show_Aks = nullptr;

    QLineEdit* DBE_time_come = nullptr;
    QLineEdit* DBE_time_out = nullptr;
    QLineEdit* DBE_time_in = nullptr;
    QCheckBox* DBChB_done = nullptr;
    QCheckBox* DBChB_not_come = nullptr;
    QCheckBox* DBChB_takhir = nullptr;
    QPushButton* BitBtn5 = nullptr;                     // refresh
    QCheckBox* ChB_Auto_Refresh_10_Second = nullptr;
    QLabel* Label_Kol_Nafarat = nullptr;
    QLabel* Label_Nafarat_Visit_Shodeh = nullptr;
    QLabel* Label_Tedad_Nafart_Mandeh = nullptr;
    QLabel* Label_Name_Bimar = nullptr;
    QLabel* Image_Aks = nullptr;
    // "مشخصات", "پذیرش", "پزشکی", "ویزیت شد", "پنل راست", "پنل پایین", "معاینه"
    QPushButton* BB_Moshakhasat = nullptr;
    QPushButton* BB_Paziresh = nullptr;
    QPushButton* BB_Pezeshki = nullptr;
    QPushButton* BB_Visit_Shod = nullptr;
    QPushButton* BB_Panel_Rast = nullptr;
    QPushButton* BB_Panel_Paein = nullptr;
    QPushButton* BB_Moayeneh = nullptr;

    void showRow(const BookRow* row);
    void showCounters(const DayCounters& c);
    // The portrait: a blob whose JPEG starts somewhere inside; a null blob hides it.
    void showPortrait(const QByteArray& blob, bool isNull);

signals:
    void arrivalEntered();
    void exitEntered();
    void minutesEntered();
    void togglePressed(int which);   // Toggle as int

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QHash<QString, QLabel*> m_values;
};

}  // namespace clinic::appointments
