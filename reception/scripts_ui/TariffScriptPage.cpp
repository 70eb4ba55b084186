/*
 * Builds a form of three code boxes and the menu actions that start the tariff scripts. A
 * triggered action calls run with its kind; run brings the page forward, merges the names from the
 * source with the text of the boxes and passes all of it to writeTariffScript. The listed codes
 * and names are fetched through the source's callbacks at that moment, so they reflect the window
 * as it is when the command runs.
 */
#include "reception/scripts_ui/TariffScriptPage.h"
#include "core/prompts/Prompts.h"

#include <QAction>
#include <QFormLayout>
#include <QLineEdit>
#include <QTabWidget>

namespace clinic::reception::scripts {

// Keeps only a reference to the database, which must therefore outlive the page.
TariffScriptPage::TariffScriptPage(Database& db, Source source, QWidget* parent)
    : QWidget(parent), m_db(db), m_source(std::move(source)) {
    setObjectName("TS_Eijade_File");
    auto* form = new QFormLayout(this);
    auto box = [&](const char* name, const QString& label) {
        auto* e = new QLineEdit(this);
        e->setObjectName(name);
        form->addRow(label, e);
        return e;
    };
    m_insurer = box("E_Def_Code_Bimeh", QStringLiteral("كد بيمه"));
    m_department = box("E_Def_Code_Bakhsh", QStringLiteral("كد بخش"));
    m_start = box("E_Start_Code_Darman", QStringLiteral("كد شروع درمان"));
}

QString TariffScriptPage::title() { return QStringLiteral("[ ايجاد فايل ]"); }

QList<QAction*> TariffScriptPage::actions(QObject* owner) {
    struct Item { const char* name; const char* caption; TariffScriptKind kind; };
    const Item items[] = {
        {"N_eijade_File_Script_Darman", "تهيه فايل اسكريپت جهت ايجاد  فايل درمانها با كد هاي مشخص ؟",
         TariffScriptKind::NewCodes},
        {"N_eijade_File_Script_Darman_0", "تهيه فايل اسكريپت جهت ايجاد فايل درمانها با كدهاي  پيش فرض",
         TariffScriptKind::OwnCodes},
        {"N_eijade_File_Script_Update_Darman", " تهيه فايل اسكريپت جهت بروز كردن قيمت درمانها",
         TariffScriptKind::UpdatePrices},
    };
    QList<QAction*> out;
    for (const Item& i : items) {
        auto* a = new QAction(QString::fromUtf8(i.caption), owner);
        a->setObjectName(i.name);
        // The lambda needs its own copy of the kind, since the items array is gone once this
        // method returns.
        const TariffScriptKind kind = i.kind;
        // With the page as context object, the connection ends when the page is destroyed, even if
        // the owner keeps the action.
        connect(a, &QAction::triggered, this, [this, kind] { run(kind); });
        out << a;
    }
    return out;
}

void TariffScriptPage::run(TariffScriptKind kind) {
    // The page sits in the window's tab widget (a stacked widget inside it holds the page).
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (auto* tabs = qobject_cast<QTabWidget*>(w)) { tabs->setCurrentWidget(this); break; }
    // Either callback may be unset; default inputs or an empty list then stand in. The boxes are
    // copied afterwards, so their text wins over whatever names() put in these three fields.
    TariffScriptInputs in = m_source.names ? m_source.names() : TariffScriptInputs{};
    in.insurer = m_insurer->text();
    in.department = m_department->text();
    in.startCode = m_start->text();
    writeTariffScript(m_db, kind, m_source.listed ? m_source.listed() : std::vector<qint64>{}, in,
                      [this](const QString& q) {
                          return prompting::ask(this, q, {.title = windowTitle()});
                      });
}

}  // namespace clinic::reception::scripts
