/*
 * Builds two panels for the selected booking, one with its details, visit times and flags, the
 * other with the day's counters, the patient's picture and the command buttons. Data flows in
 * through showRow, showCounters and showPortrait, which only write to widgets. User actions on the
 * time fields and flags flow out as signals from the event filter, and nothing here changes a
 * booking. The new state of a flag therefore appears when showRow is called again with the changed
 * row.
 */
#include "appointments/book_ui/SlotPanels.h"
#include "core/display/FocusEntry.h"
#include "appointments/slots/SlotMarks.h"
#include "patients/PatientCodes.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>

namespace clinic::appointments {

namespace {
QPushButton* button(QWidget* parent, const char* name, const QString& caption) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    return b;
}
}  // namespace

// Both panels are children of owner, as is this object, so owner deletes them all; this class
// keeps plain pointers to them.
SlotPanels::SlotPanels(QWidget* owner) : QObject(owner) {
    Panel_Tozihat = new QWidget(owner);
    Panel_Tozihat->setObjectName("Panel_Tozihat");
    auto* g = new QGridLayout(Panel_Tozihat);
    g->setContentsMargins(2, 2, 2, 2);
    // caption, column of the shown value, hint
    const std::vector<std::pair<QString, QString>> shown = {
        {QStringLiteral("تاريخ"), "tarikh"}, {QStringLiteral("سريال"), "id"}, {QStringLiteral("روز"), "name_week"},
        {QStringLiteral("ساعت"), "saat"}, {QStringLiteral("مقدار"), "meghdar"}, {QStringLiteral("كد بيمار"), "code_bimar"},
        {QStringLiteral("نام بيمار"), "name_bimar"}, {QStringLiteral("شماره هاي تماس"), "tels"},
        {QStringLiteral("شرح"), "sharh"}, {QStringLiteral("درمان"), "name_darman"}, {QStringLiteral("بيمه"), "name_bimeh"},
        {QStringLiteral("بخش"), "name_bakhsh"}, {QStringLiteral("نوبت های جاری"), "tedad_nobat"},
        {QStringLiteral("تعداد مراجعات"), "tedad_morajeat"}};
    int i = 0;
    for (const auto& [caption, column] : shown) {
        auto* value = new QLabel(Panel_Tozihat);
        value->setObjectName("DBT_" + column);
        value->setToolTip(caption);
        value->setFrameShape(QFrame::StyledPanel);
        // The column name is the key by which showRow later finds the value for this label.
        m_values.insert(column, value);
        // Seven fields to a band, with captions above values: field 9 has 9 / 7 = 1, so its
        // caption is in row 2 and its value in row 3, both in column 2.
        g->addWidget(new QLabel(caption, Panel_Tozihat), i / 7 * 2, i % 7);
        g->addWidget(value, i / 7 * 2 + 1, i % 7);
        ++i;
    }
    auto timeField = [this](const char* name, const QString& hint) {
        auto* e = new QLineEdit(Panel_Tozihat);
        e->setObjectName(name);
        e->setToolTip(hint);
        // Read-only, so the time is not typed here; entering the field is what emits a signal,
        // through the event filter installed below.
        e->setReadOnly(true);
        e->installEventFilter(this);
        return e;
    };
    DBE_time_come = timeField("DBE_time_come", QStringLiteral("زماني كه بيمار آمده"));
    DBE_time_out = timeField("DBE_time_out", QStringLiteral("زماني كه بيمار خارج شده است"));
    DBE_time_in = timeField("DBE_time_in", QStringLiteral("زمان حضور به دقیقه"));
    auto box = [this](const char* name, const QString& caption, const QString& hint) {
        auto* b = new QCheckBox(caption, Panel_Tozihat);
        b->setObjectName(name);
        b->setToolTip(hint);
        // The filter takes over mouse and key input for these three flags. The auto-refresh box
        // below is made without it and works as an ordinary check box.
        b->installEventFilter(this);
        return b;
    };
    DBChB_done = box("DBChB_done", "Done", QString());
    DBChB_not_come = box("DBChB_not_come", QStringLiteral("غیبت"), QStringLiteral("غیبت- نیامده"));
    DBChB_takhir = box("DBChB_takhir", QStringLiteral("تاخير"), QString());
    BitBtn5 = button(Panel_Tozihat, "BitBtn5", QStringLiteral("Refresh بروز رسانی"));
    ChB_Auto_Refresh_10_Second = new QCheckBox(QStringLiteral("بروز رساني هر 10 ثانيه يك بار جدول بيماران و وقت دهي"),
                                               Panel_Tozihat);
    ChB_Auto_Refresh_10_Second->setObjectName("ChB_Auto_Refresh_10_Second");
    // The fourteen fields above fill rows 0 to 3. A fifteenth would land in row 4 on top of these
    // captions, so this number must grow with the list.
    const int r = 4;
    g->addWidget(new QLabel(QStringLiteral("ورود"), Panel_Tozihat), r, 0);
    g->addWidget(DBE_time_come, r + 1, 0);
    g->addWidget(new QLabel(QStringLiteral("خروج"), Panel_Tozihat), r, 1);
    g->addWidget(DBE_time_out, r + 1, 1);
    g->addWidget(new QLabel(QStringLiteral("حضور"), Panel_Tozihat), r, 2);
    g->addWidget(DBE_time_in, r + 1, 2);
    g->addWidget(DBChB_done, r + 1, 3);
    g->addWidget(DBChB_not_come, r + 1, 4);
    g->addWidget(DBChB_takhir, r + 1, 5);
    g->addWidget(BitBtn5, r + 1, 6);
    g->addWidget(ChB_Auto_Refresh_10_Second, r + 2, 0, 1, 7);

    Panel_Show_Aks = new QWidget(owner);
    Panel_Show_Aks->setObjectName("Panel_Show_Aks");
    auto* a = new QGridLayout(Panel_Show_Aks);
    a->setContentsMargins(2, 2, 2, 2);
    auto counter = [this, a](const char* name, const QString& caption, int row) {
        a->addWidget(new QLabel(caption, Panel_Show_Aks), row, 0);
        auto* l = new QLabel("0", Panel_Show_Aks);
        l->setObjectName(name);
        a->addWidget(l, row, 1);
        return l;
    };
    Label_Kol_Nafarat = counter("Label_Kol_Nafarat", QStringLiteral("تعداد کل :"), 0);
    Label_Nafarat_Visit_Shodeh = counter("Label_Nafarat_Visit_Shodeh", QStringLiteral("ویزیت شده :"), 1);
    Label_Tedad_Nafart_Mandeh = counter("Label_Tedad_Nafart_Mandeh", QStringLiteral("مانده :"), 2);
    Label_Name_Bimar = new QLabel(Panel_Show_Aks);
    Label_Name_Bimar->setObjectName("Label_Name_Bimar");
    a->addWidget(Label_Name_Bimar, 3, 0, 1, 2);
    Image_Aks = new QLabel(QStringLiteral("تصوير"), Panel_Show_Aks);
    Image_Aks->setObjectName("Image_Aks");
    Image_Aks->setFixedSize(120, 150);
    // The picture is stretched to the fixed 120 by 150 area without keeping its proportions.
    Image_Aks->setScaledContents(true);
    a->addWidget(Image_Aks, 0, 2, 5, 1);
    BB_Moshakhasat = button(Panel_Show_Aks, "BB_Moshakhasat", QStringLiteral("مشخصات"));
    BB_Paziresh = button(Panel_Show_Aks, "BB_Paziresh", QStringLiteral("پذیرش"));
    BB_Pezeshki = button(Panel_Show_Aks, "BB_Pezeshki", QStringLiteral("پزشکی"));
    BB_Visit_Shod = button(Panel_Show_Aks, "BB_Visit_Shod", QStringLiteral("ویزیت شد"));
    BB_Panel_Rast = button(Panel_Show_Aks, "BB_Panel_Rast", QStringLiteral("پنل راست"));
    BB_Panel_Paein = button(Panel_Show_Aks, "BB_Panel_Paein", QStringLiteral("پنل پایین"));
    BB_Moayeneh = button(Panel_Show_Aks, "BB_Moayeneh", QStringLiteral("معاینه"));
    int n = 0;
    // Four buttons to a row, starting at row 5 below the picture, which spans rows 0 to 4. The
    // fifth button, n = 4, goes to row 6, column 0.
    for (QPushButton* b : {BB_Moshakhasat, BB_Paziresh, BB_Pezeshki, BB_Visit_Shod, BB_Panel_Rast, BB_Panel_Paein,
                           BB_Moayeneh})
        a->addWidget(b, n / 4 + 5, n % 4), ++n;
}

// A null row means no selection: a default BookRow stands in, so the code below needs no further
// null checks.
void SlotPanels::showRow(const BookRow* row) {
    const BookRow empty;
    const BookRow& r = row ? *row : empty;
    for (auto it = m_values.begin(); it != m_values.end(); ++it) {
        // "tels" is not read through bookValue but joined here from the two phone numbers.
        // Trimming drops the separating space when one of them is empty.
        QString v = it.key() == "tels" ? QStringList{r.tel_bimar, r.mobil_bimar}.join(" ").trimmed()
                                       : bookValue(r, it.key()).toString();
        // A default row may still give text for some columns, so the labels are emptied explicitly
        // when nothing is selected.
        if (!row) v.clear();
        it.value()->setText(v);
    }
    DBE_time_come->setText(r.slot.time_come);
    DBE_time_out->setText(r.slot.time_out);
    // time_in is optional: a missing value leaves the field blank, while a stored 0 shows as "0".
    DBE_time_in->setText(r.slot.time_in ? QString::number(*r.slot.time_in) : QString());
    // Setting the boxes from code does not emit togglePressed, which comes from key presses only,
    // so showing a row cannot trigger a change.
    DBChB_done->setChecked(r.slot.done);
    DBChB_not_come->setChecked(r.slot.not_come);
    DBChB_takhir->setChecked(r.slot.takhir);
    Label_Name_Bimar->setText(r.name_bimar);
}

void SlotPanels::showCounters(const DayCounters& c) {
    Label_Kol_Nafarat->setText(QString::number(c.total));
    Label_Nafarat_Visit_Shodeh->setText(QString::number(c.visited));
    Label_Tedad_Nafart_Mandeh->setText(QString::number(c.remaining));
}

void SlotPanels::showPortrait(const QByteArray& blob, bool isNull) {
    // Clearing as well as hiding keeps the previous patient's picture from staying in the label.
    if (isNull) {
        Image_Aks->clear();
        Image_Aks->setVisible(false);
        return;
    }
    // The JPEG data may begin inside the blob: with a start of 4, the first four bytes are skipped
    // before decoding. A negative start counts as no picture.
    const int start = patients::JpegStartsInBlob(blob);
    QPixmap pm;
    if (start >= 0 && pm.loadFromData(blob.mid(start), "JPG")) {
        Image_Aks->setPixmap(pm);
        Image_Aks->setVisible(true);
    } else {
        // Data that does not decode is treated like a missing picture.
        Image_Aks->clear();
        Image_Aks->setVisible(false);
    }
}

bool SlotPanels::eventFilter(QObject* o, QEvent* e) {
    // The entry event is not consumed, so the field still receives its focus normally after the
    // signal.
    if (display::userEntered(e)) {
        if (o == DBE_time_come) emit arrivalEntered();
        else if (o == DBE_time_out) emit exitEntered();
        else if (o == DBE_time_in) emit minutesEntered();
    }
    // The flags change only through the book's handlers: a key toggles, a click does not.
    if (auto* b = qobject_cast<QCheckBox*>(o); b && b != ChB_Auto_Refresh_10_Second) {
        // Press, release and double click are all swallowed, so QCheckBox never sees a click it
        // could turn into a toggle.
        if (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonRelease ||
            e->type() == QEvent::MouseButtonDblClick)
            return true;
        if (e->type() == QEvent::KeyPress) {
            // The key itself is not examined. The press is consumed after the signal, so the box
            // does not flip on its own; the last case is the takhir box, the only other one with
            // this filter.
            const Toggle t = b == DBChB_done ? Toggle::Done : b == DBChB_not_come ? Toggle::NotCome : Toggle::Takhir;
            emit togglePressed(int(t));
            return true;
        }
    }
    return QObject::eventFilter(o, e);
}

}  // namespace clinic::appointments
