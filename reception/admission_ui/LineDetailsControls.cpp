// The admission desk's line details: the work-quality boxes, the accident, outcome and driver
// look-ups, and the labels that say who wrote the line, when, in which shift, with which turn,
// laboratory order and code. Each group follows its display setting.
#include "reception/admission/LineStamps.h"
#include "reception/admission_ui/TF_Paziresh.h"
#include "core/state/AppState.h"
#include "core/display/ScreenFit.h"
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace clinic::reception::admission {

namespace {

// buildLineDetails makes one label per name here and registers it in m_controls. It then fetches
// these labels by name and calls setToolTip on several without a null check, so a name taken out
// of this list must also go from the code below.
const char* const StampLabels[] = {"DBT_name_user_insert", "DBT_edit_time", "DBT_name_user_edit", "DBT_name_shift",
                                   "DBT_code_labratvar", "DBT_code_nobat", "DBT_code_morajeh"};

}  // namespace

// Creates the controls and hands each to the caller's put in the order they are to be placed. It
// has to run before applyLineDetailSettings, showLineDetails and readLineDetails, which take
// DBE_insert_time from m_controls and use it unchecked.
void TF_Paziresh::buildLineDetails(const std::function<void(QWidget*, const QString&)>& put) {
    // Each entry holds the control's name, its column and its caption. The name becomes both the
    // object name and the m_controls key, so applyLineDetailSettings must spell it the same way,
    // including the differing prefix of DBCB_Kar_khob.
    for (const auto& [name, column, caption] : std::initializer_list<std::tuple<const char*, const char*, const char*>>{
             {"DBChB_Kar_Bargashti", "Kar_Bargashti", "كار برگشتي"}, {"DBChB_Kar_Bad", "Kar_Bad", "كار بد"},
             {"DBChB_Kar_Erjaei", "Kar_Erjaei", "كار ارجاعي"}, {"DBCB_Kar_khob", "Kar_khob", "كار خوب"}}) {
        auto* cb = new QCheckBox(QString::fromUtf8(caption), this);
        cb->setObjectName(name);
        cb->installEventFilter(this);
        m_controls.insert(name, cb);
        m_columnOf.insert(cb, column);
        put(cb, {});
    }
    put(lookup("DBLCB_name_hadese", LookupSource{"hadese", "code_hadese", "name_hadese"}, "code_hadese"), {});
    auto* outcome = lookup("DBLCB_name_natije_morajeh",
                           LookupSource{"natije_morajeh", "code_natije_morajeh", "name_natije_morajeh"},
                           "code_natije_morajeh");
    auto* outcomeCaption = new QLabel(QStringLiteral("نتيجه :"), this);
    outcomeCaption->setObjectName("Label_Natije_morajeh");
    // This caption is a registered control of its own, not text passed to put, so that the
    // show_elate_natije setting can hide it by name together with its look-up.
    m_controls.insert("Label_Natije_morajeh", outcomeCaption);
    put(outcomeCaption, {});
    put(outcome, {});
    // The code box and the name look-up after it share the column code_ranandeh: the driver can be
    // given by number or picked by name. The look-up's source is limited to active drivers.
    put(field("DBE_code_ranandeh", "code_ranandeh"), QStringLiteral("راننده :"));
    put(lookup("DBLCB_name_ranandeh", LookupSource{"ranandeh", "code_ranandeh", "name_ranandeh", Conditions().add("active<>0")},
               "code_ranandeh"),
        {});
    // The insertion stamp is the administrator's to correct; it is not one of the bound boxes,
    // so a line's stamp is written only when he changes its text.
    QLineEdit* inserted = field("DBE_insert_time", {});
    inserted->setToolTip(QStringLiteral("زمان ثبت"));
    put(inserted, QStringLiteral("ثبت :"));
    for (const char* name : StampLabels) {
        // User and shift names of any length keep to the room of their cell.
        auto* l = new display::ElidedLabel(this);
        l->setObjectName(name);
        // Lets the user select a code or name with the mouse to copy it, though the label can't be
        // edited.
        l->setTextInteractionFlags(Qt::TextSelectableByMouse);
        m_controls.insert(name, l);
    }
    const auto label = [this](const char* n) { return m_controls.value(n); };
    label("DBT_name_user_insert")->setToolTip(QStringLiteral("كاربر ثبت"));
    put(label("DBT_name_user_insert"), {});
    put(label("DBT_edit_time"), QStringLiteral("ويرايش :"));
    label("DBT_name_user_edit")->setToolTip(QStringLiteral("كاربر ويرايش"));
    put(label("DBT_name_user_edit"), {});
    put(label("DBT_name_shift"), QStringLiteral("شيفت :"));
    label("DBT_code_labratvar")->setToolTip(QStringLiteral("كد لابراتوار"));
    put(label("DBT_code_labratvar"), {});
    label("DBT_code_nobat")->setToolTip(QStringLiteral("نوبت"));
    put(label("DBT_code_nobat"), {});
    label("DBT_code_morajeh")->setToolTip(QStringLiteral("كد مراجعه"));
    put(label("DBT_code_morajeh"), {});
}

// Passes the caller's show a group of control names and the setting that governs them, so a
// look-up and its caption, or a time and its user, appear and disappear together.
void TF_Paziresh::applyLineDetailSettings(const std::function<void(const QStringList&, bool)>& show) {
    const DeskSettings& s = m_ctx->settings;
    show({"DBChB_Kar_Bargashti", "DBChB_Kar_Bad", "DBChB_Kar_Erjaei", "DBCB_Kar_khob"}, s.s("show_moaref"));
    show({"DBLCB_name_hadese", "DBLCB_name_natije_morajeh", "Label_Natije_morajeh", "DBE_code_ranandeh",
          "DBLCB_name_ranandeh"},
         s.s("show_elate_natije"));
    show({"DBE_insert_time", "DBT_name_user_insert"}, s.s("show_insert_user"));
    // Showing the stamp and being able to change it are separate: the setting above decides the
    // first, the administrator flag the second. readLineDetails tests the same flag again before
    // it writes.
    qobject_cast<QLineEdit*>(m_controls.value("DBE_insert_time"))->setReadOnly(!m_ctx->state.Program_admin);
    show({"DBT_edit_time", "DBT_name_user_edit"}, s.s("show_edit_user"));
    show({"DBT_name_shift"}, s.s("show_shift"));
    show({"BB_labratvar", "DBT_code_labratvar"}, s.s("show_btn_labratvar"));
    // The sheet and letter buttons and their codes (in the search bar) follow their switches.
    const auto showChild = [this](const char* name, bool on) {
        // These labels are searched for among the desk's child widgets by object name, and a name
        // that isn't found is passed over.
        if (QWidget* w = findChild<QWidget*>(name)) w->setVisible(on);
    };
    show({"BB_Noskheh"}, s.s("show_noskheh"));
    showChild("DBT_code_noskheh", s.s("show_noskheh"));
    show({"BB_MoarefiName"}, s.s("show_mokammel"));
    showChild("DBT_code_moarefi", s.s("show_mokammel"));
    // The turn and code labels go with the amounts.
    show({"DBT_code_nobat", "DBT_code_morajeh"}, s.s("show_mablagh_on_paziresh"));
}

// Refills the stamp controls from m_line. The text put into DBE_insert_time is also what
// readLineDetails later compares with, so both must format the value through stampText.
void TF_Paziresh::showLineDetails() {
    const LineStampNames n = lineStampNames(m_ctx->db, m_line);
    const auto setText = [this](const char* name, const QString& t) {
        if (auto* l = qobject_cast<QLabel*>(m_controls.value(name))) l->setText(t);
    };
    qobject_cast<QLineEdit*>(m_controls.value("DBE_insert_time"))->setText(stampText(m_line.value("insert_time")));
    setText("DBT_name_user_insert", n.userInsert);
    setText("DBT_edit_time", stampText(m_line.value("edit_time")));
    setText("DBT_name_user_edit", n.userEdit);
    setText("DBT_name_shift", n.shift);
    const auto code = [this](const char* column) {
        const qint64 v = m_line.integer(column);
        // A zero code shows as an empty label: code_nobat 0 gives no text, 12 gives "12".
        return v ? QString::number(v) : QString();
    };
    setText("DBT_code_labratvar", code("code_labratvar"));
    setText("DBT_code_nobat", code("code_nobat"));
    setText("DBT_code_morajeh", code("code_morajeh"));
}

void TF_Paziresh::readLineDetails() {
    if (!m_ctx->state.Program_admin) return;
    const auto* inserted = qobject_cast<QLineEdit*>(m_controls.value("DBE_insert_time"));
    // Comparing the displayed texts leaves insert_time untouched when the box wasn't edited, so
    // the stored value never makes a needless round trip through its text form.
    if (inserted->text() == stampText(m_line.value("insert_time"))) return;
    const QDateTime typed = stampFromText(inserted->text());
    // Text that doesn't yield a valid time is not taken over, and the line keeps the stamp it had.
    if (typed.isValid()) m_line.set("insert_time", typed);
}

}  // namespace clinic::reception::admission
