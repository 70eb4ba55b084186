/*
 * Shows two settings pages side by side, one for each display group, both working on the caller's
 * session. The dialog saves nothing itself: changes stay in that session when it closes.
 */
#include "core/settings_ui/TF_MainTanzimat.h"
#include "core/settings_ui/SettingsPage.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace clinic::settingswindow {

TF_MainTanzimat::TF_MainTanzimat(Database& db, SettingsSession& session, QWidget* parent) : QDialog(parent) {
    setObjectName("TF_MainTanzimat");
    setWindowTitle(QStringLiteral("تنظيمات نمايشي"));
    setLayoutDirection(Qt::RightToLeft);
    resize(900, 600);
    auto* layout = new QHBoxLayout(this);
    auto* fieldsBox = new QGroupBox(QStringLiteral("[ نمايش فيلدها در پنجره پذيرش ]"), this);
    auto* menusBox = new QGroupBox(QStringLiteral("[ نمايش منو ]"), this);
    // The page name is empty because a non-zero display group alone selects the fields.
    m_fields = new SettingsPage(db, session, {}, 1, fieldsBox);
    m_menus = new SettingsPage(db, session, {}, 2, menusBox);
    (new QVBoxLayout(fieldsBox))->addWidget(m_fields);
    (new QVBoxLayout(menusBox))->addWidget(m_menus);
    layout->addWidget(fieldsBox);
    layout->addWidget(menusBox);
}

}  // namespace clinic::settingswindow
