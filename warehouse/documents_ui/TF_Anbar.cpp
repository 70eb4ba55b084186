#include "warehouse/documents_ui/TF_Anbar.h"
#include "core/state/AppState.h"
#include "warehouse/documents/DocumentKinds.h"
#include "warehouse/documents_ui/DocumentWindowExtensions.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace clinic::warehouse {

struct TF_Anbar::Widgets {};

TF_Anbar::TF_Anbar(AppState& state, QWidget* parent)
    : QDialog(parent), m_state(state), m_db(*state.db), m_store(*state.db, state), w(std::make_unique<Widgets>()) {
    setObjectName("TF_Anbar");
    m_kind = state.handOver.value("Code_Noa_Anbar_Jari").toInt();
    m_direction = directionOfKind(m_kind);
    auto* top = new QVBoxLayout(this);
    m_tabs = new QTabWidget(this);
    top->addWidget(m_tabs);
    auto* detail = new QWidget;
    auto* v = new QVBoxLayout(detail);
    m_topRow = new QHBoxLayout;
    v->addLayout(m_topRow);
    m_grid = new QTableWidget(detail);
    v->addWidget(m_grid);
    m_entryRow = new QHBoxLayout;
    v->addLayout(m_entryRow);
    m_printRow = new QHBoxLayout;
    v->addLayout(m_printRow);
    m_tabs->addTab(detail, QStringLiteral("[ جزئيات ]"));
    m_listTab = new QWidget;
    m_tabs->addTab(m_listTab, QStringLiteral("[ ليست ]"));
    m_commands = new QMenu(QStringLiteral("عمليات"), this);
    runDocumentWindowExtensions(*this);
}

TF_Anbar::~TF_Anbar() = default;

qint64 TF_Anbar::currentDocumentId() const { return m_header.isEmpty() ? 0 : m_header.integer("ID_Anbar_Hdr"); }
qint64 TF_Anbar::currentLineId() const { return 0; }
QVariant TF_Anbar::currentLineValue(const QString&) const { return {}; }
void TF_Anbar::reloadLines() {}
void TF_Anbar::reloadDocuments(qint64) {}
bool TF_Anbar::moveToDocument(qint64) { return false; }
bool TF_Anbar::startNewDocument(const QString&, qint64) { return false; }
void TF_Anbar::showPartyBalance(const QString&) {}
void TF_Anbar::showDetailTab() { m_tabs->setCurrentIndex(0); }
void TF_Anbar::newDocument() {}
void TF_Anbar::editDocument() {}
void TF_Anbar::saveDocument() {}
void TF_Anbar::cancelChanges() {}
void TF_Anbar::deleteDocument() {}
void TF_Anbar::postDocument() {}
void TF_Anbar::debitVoucher() {}
void TF_Anbar::creditVoucher() {}
void TF_Anbar::partyStatement() {}
void TF_Anbar::deleteCurrentLine() {}
bool TF_Anbar::addLine(const LineInput&) { return false; }
void TF_Anbar::askSaveBeforeLeaving() {}
void TF_Anbar::done(int r) { QDialog::done(r); }
void TF_Anbar::openByName(const QString&) {}
QLabel* TF_Anbar::balanceCaption() const { return nullptr; }
QString TF_Anbar::notInEditText() { return QStringLiteral(" سند در حالت ويرايش نيست "); }
void TF_Anbar::keyPressEvent(QKeyEvent* e) { QDialog::keyPressEvent(e); }
bool TF_Anbar::eventFilter(QObject* o, QEvent* e) { return QDialog::eventFilter(o, e); }

}  // namespace clinic::warehouse
