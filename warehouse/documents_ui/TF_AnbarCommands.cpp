// The document window's commands: the life cycle of a document, its lines typed in the
// grid, the posting and the counterparty's vouchers and statement.
#include "accounts/ledger/LedgerEntry.h"
#include "core/auth/NoRight.h"
#include "core/date/DateText.h"
#include "core/date/StoredDate.h"
#include "core/errors/ShowRefusals.h"
#include "core/state/AppState.h"
#include "core/text/NumberInput.h"
#include "warehouse/documents/IssueCheck.h"
#include "warehouse/documents/Stock.h"
#include "warehouse/documents_ui/TF_Anbar.h"
#include "warehouse/documents_ui/TF_AnbarParts.h"
#include "warehouse/posting/DocumentPosting.h"

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>

namespace clinic::warehouse {

namespace {
QString noRight() { return clinic::noRightText(); }
QString savedText() { return QStringLiteral(". مورد ذخيره شد "); }
QString badDateText() { return QStringLiteral(" تاريخ وارد شده صحيح نيست "); }
}  // namespace

bool TF_Anbar::allowed(const char* right, const QString& refusal) {
    if (m_state.right(QString::fromLatin1(right))) return true;
    tell(refusal);
    return false;
}

bool TF_Anbar::guarded(const std::function<void()>& command) {
    bool ok = false;
    errors::runShowingRefusals(
        [&] {
            command();
            ok = true;
        },
        {tell,
         [this] {
             // Another workstation saved the header meanwhile: show it as it is now.
             m_header = headerRow(m_db, currentDocumentId());
             showHeader();
             w->asRead = headerValuesOf(readHeader(m_db, currentDocumentId()));
             reloadLines();
         },
         {}});
    return ok;
}

void TF_Anbar::newDocument() {
    if (m_editing) return;
    // Rights before any question.
    if (!allowed("AB_Insert_Anbar", noRight())) return;
    if (!ask(QStringLiteral("آيا مورد جديد اضافه شود ؟"))) return;
    guarded([&] {
        const CreatedDocument d = m_store.addHeader(m_kind);
        m_newDocument = d.id;
        reloadDocuments(d.id);
        setEditing(true);
        w->tarikh->setFocus();
    });
}

bool TF_Anbar::startNewDocument(const QString& codeTafzil, qint64 codeAnbar) {
    if (!allowed("AB_Insert_Anbar", noRight())) return false;
    if (m_editing) askSaveBeforeLeaving();
    return guarded([&] {
        const CreatedDocument d = m_store.addHeader(m_kind, codeTafzil, codeAnbar);
        m_newDocument = d.id;
        showDetailTab();
        reloadDocuments(d.id);
        setEditing(true);
    });
}

void TF_Anbar::editDocument() {
    if (m_editing || currentDocumentId() == 0) return;
    if (!allowed("AB_Edit_Anbar", QStringLiteral("عدم مجوز"))) return;
    if (!guarded([&] { m_store.beginEdit(currentDocumentId()); })) return;
    m_newDocument = 0;
    reloadLines();
    setEditing(true);
    if (!m_lines.empty()) m_grid->setFocus();
}

HeaderValues TF_Anbar::headerValuesFromBoxes() const {
    HeaderValues v;
    v.tarikh = date::stored(w->tarikh->text());   // typed short or in Persian digits, the same day
    if (!date::isValid(v.tarikh)) throw InputError(badDateText(), "Tarikh");
    v.codeAnbar = text::readInteger(w->storeCode->text().trimmed(), w->storeLabel->text(), 0, "Code_Anbar");
    // Only the stores the user may pick; a store the document already had stays.
    if (w->storesRestricted && v.codeAnbar != 0 && !w->allowedStores.contains(v.codeAnbar) &&
        v.codeAnbar != m_header.integer("Code_Anbar"))
        throw InputError(noRight(), "Code_Anbar");
    v.codeTafzil = w->partyCode->text().trimmed();
    v.shH = w->shH->text().trimmed();
    v.codePa = w->pa->currentData().toLongLong();
    v.codePb = w->pb->currentData().toLongLong();
    v.sharh = w->sharh->text();
    v.ezaf = text::readMoney(w->ezaf->text(), QStringLiteral("اضافات"), Money(), "Ezaf");
    v.kasr = text::readMoney(w->kasr->text(), QStringLiteral("کسورات"), Money(), "Kasr");
    return v;
}

void TF_Anbar::saveDocument() {
    if (!m_editing) return;
    commitOpenLineEdit();
    const qint64 id = currentDocumentId();
    if (id > 0 && !guarded([&] { m_store.saveHeader(id, headerValuesFromBoxes(), &w->asRead); })) return;
    const bool removed = m_newDocument > 0 && m_store.removeIfEmpty(m_newDocument);
    m_newDocument = 0;
    setEditing(false);
    reloadDocuments(removed ? 0 : id);
    if (!removed) tell(savedText());
}

void TF_Anbar::commitOpenLineEdit() {
    // A line being typed is written before the header (Save posts the edited line first).
    QWidget* editor = QApplication::focusWidget();
    if (editor && m_grid->viewport()->isAncestorOf(editor)) {
        QMetaObject::invokeMethod(m_grid, "commitData", Qt::DirectConnection, Q_ARG(QWidget*, editor));
        QMetaObject::invokeMethod(m_grid, "closeEditor", Qt::DirectConnection, Q_ARG(QWidget*, editor),
                                  Q_ARG(QAbstractItemDelegate::EndEditHint, QAbstractItemDelegate::NoHint));
    }
}

void TF_Anbar::cancelChanges() {
    // Typed header values go; lines already written stay with their header. A new header
    // that got no line goes too.
    removeEmptyNewDocument();
    setEditing(false);
    m_header = Row();
    // The search goes first, so the list read again is the kind's whole list.
    emit changesCancelled();
    reloadDocuments();   // to the last document of the kind
}

void TF_Anbar::removeEmptyNewDocument() {
    if (m_newDocument > 0) {
        try {
            m_store.removeIfEmpty(m_newDocument);
        } catch (const DbError&) {
            // Left for the next look: an empty header harms nothing.
        }
    }
    m_newDocument = 0;
}

void TF_Anbar::deleteDocument() {
    const qint64 id = currentDocumentId();
    if (m_editing || id == 0) return;
    if (!allowed("AB_Del_Anbar", noRight())) return;
    if (m_store.isPosted(id)) {
        tell(postedNoDeleteText());
        return;
    }
    tell(QStringLiteral(". كليه اقلام كالا سند حذف خواهد شد "));
    if (!ask(QStringLiteral(" آيا مورد حذف شود ؟ "))) return;
    // The document as shown: another workstation's later edit or line refuses the delete.
    if (!guarded([&] { m_store.deleteDocument(id, m_header.integer("row_version")); })) return;
    // Its neighbour takes its place: the one before it, or for the first the one after it.
    const auto it = std::find(m_ids.begin(), m_ids.end(), id);
    qint64 neighbour = 0;
    if (it != m_ids.end() && it != m_ids.begin()) neighbour = *(it - 1);
    else if (it != m_ids.end() && it + 1 != m_ids.end()) neighbour = *(it + 1);
    m_header = Row();
    reloadDocuments(neighbour);
    tell(QStringLiteral(" مورد حذف شد "));
}

void TF_Anbar::askSaveBeforeLeaving() {
    if (!m_editing) return;
    if (ask(QStringLiteral(" آيا مورد ذخيره شود ؟ "))) saveDocument();
    else cancelChanges();
}

void TF_Anbar::done(int r) {
    askSaveBeforeLeaving();
    // A refused save (a wrong date) keeps the window open on the document.
    if (m_editing) return;
    removeEmptyNewDocument();
    QDialog::done(r);
}

// ---- lines ---------------------------------------------------------------------------

void TF_Anbar::goodsNotFoundMessage() {
    if (!m_store.lastGoodsFound()) tell(goodsNotFoundForStockText());
}

bool TF_Anbar::addLine(const LineInput& in) {
    if (!m_editing || currentDocumentId() == 0) {
        tell(notInEditText());
        return false;
    }
    bool declined = false;
    const bool ok = guarded([&] {
        const qint64 doc = documentForNewLines();
        declined = !confirmIssue(doc, in);
        if (!declined) m_store.appendLine(doc, in);
    }) && !declined;
    if (ok) goodsNotFoundMessage();
    reloadLines();
    if (ok && !m_lines.empty()) m_grid->setCurrentCell(int(m_lines.size()) - 1, m_grid->currentColumn());
    return ok;
}

bool TF_Anbar::confirmIssue(qint64 idAnbarHdr, const LineInput& in, qint64 replacing) {
    return warehouse::confirmIssue(m_db, idAnbarHdr, {in}, ask, replacing);
}

qint64 TF_Anbar::documentForNewLines() {
    const qint64 id = currentDocumentId();
    // Before the first line the header boxes are still open and may hold values not yet
    // saved; without them the lines would carry the header as it was (store 0) and count in
    // no store the user sees.
    if (m_editing && id > 0 && m_lines.empty()) {
        m_store.saveHeader(id, headerValuesFromBoxes(), &w->asRead);
        w->asRead = headerValuesOf(readHeader(m_db, id));
    }
    return id;
}

void TF_Anbar::deleteCurrentLine() {
    const qint64 line = currentLineId();
    if (!m_editing || line == 0) {
        tell(notInEditText());
        return;
    }
    guarded([&] { m_store.deleteLine(line); });
    reloadLines();
}

bool TF_Anbar::readLineRow(int row, LineInput& in) {
    auto cell = [&](int c) { return m_grid->item(row, c) ? m_grid->item(row, c)->text().trimmed() : QString(); };
    const QString caption = m_grid->horizontalHeaderItem(ColCodeKala)->text();
    in.codeKala = text::readInteger(cell(ColCodeKala), caption, 0, "Code_Kala");
    in.qin = text::readMoney(cell(ColQin), m_grid->horizontalHeaderItem(ColQin)->text(), Money(), "qin");
    in.qout = text::readMoney(cell(ColQout), m_grid->horizontalHeaderItem(ColQout)->text(), Money(), "qout");
    in.fi = text::readMoney(cell(ColFi), m_grid->horizontalHeaderItem(ColFi)->text(), Money(), "Fi");
    in.jam = text::readMoney(cell(ColJam), m_grid->horizontalHeaderItem(ColJam)->text(), Money(), "Jam");
    in.sharh = cell(ColSharh);
    in.shBar = cell(ColShBar);
    in.expTarikh = date::stored(cell(ColExp));
    if (!in.expTarikh.isEmpty() && !date::isValid(in.expTarikh)) throw InputError(badDateText(), "Exp_Tarikh");
    return true;
}

void TF_Anbar::lineCellChanged(int row, int column) {
    if (m_filling || !m_editing) return;
    const bool isNew = row >= int(m_lines.size());
    LineInput in;
    bool read = false;
    guarded([&] { read = readLineRow(row, in); });
    if (!read) {
        reloadLines();
        return;
    }
    if (isNew) {
        // The new row becomes a line once it names goods; the goods' unit and price fill in.
        if (in.codeKala <= 0) return;
        const Row k = goodsForLine(m_db, in.codeKala);
        if (!k.isEmpty()) {
            in.codeUnit = k.integer("code_unit");
            if (in.fi.isZero())
                in.fi = Money::fromVariant(k.value(m_direction == DirectionIn ? "fi" : "fi_forosh"));
        }
        addLine(in);
        return;
    }
    const Row& was = m_lines[size_t(row)];
    in.codeUnit = was.integer("Code_Unit");
    if (column == ColCodeKala && in.codeKala != was.integer("Code_Kala")) {
        const Row k = goodsForLine(m_db, in.codeKala);
        if (!k.isEmpty()) in.codeUnit = k.integer("code_unit");
    }
    in.codeGoroh = was.integer("code_goroh_kala");
    in.codeTabagheh = was.integer("code_tabagheh_kala");
    in.codeNoaKala = was.integer("code_noa_kala");
    bool declined = false;
    if (guarded([&] {
            declined = !confirmIssue(currentDocumentId(), in, was.integer("ID_Anbar_Itm"));
            if (!declined) m_store.updateLine(was.integer("ID_Anbar_Itm"), in);
        }) && !declined)
        goodsNotFoundMessage();
    reloadLines();
}

// ---- posting and the counterparty's accounts -------------------------------------------

void TF_Anbar::postDocument() {
    const qint64 id = currentDocumentId();
    if (const QString refusal = posting::refusalBeforeQuestion(m_db, m_state, id); !refusal.isEmpty()) {
        tell(refusal);
        return;
    }
    if (!ask(posting::questionText())) return;
    // The saved document is what is posted; typed values not yet saved are not.
    if (guarded([&] { posting::postDocument(m_db, m_state, id); })) {
        showPartyBalance(m_header.text("Code_Tafzil"));
        tell(posting::postedText());
    }
}

void TF_Anbar::debitVoucher() {
    if (!allowed("AB_Hesabdari", noRight())) return;
    AccountsHandOver& h = m_state.accounts;
    h.Sharh_Bed_Bes.clear();
    h.Tarikh_Bed_Bes.clear();
    h.Mablagh_Bed_Bes = Money();
    h.Bed_Bes_Bedehkar = true;
    openWindow(QStringLiteral("TF_Bed_Bes"));
    // The debit entry handed over a follow-up: the matching credit entry.
    if (h.Mablagh_Bed_Bes > Money() && h.Shomare_Sanad_Bed_Bes > 0 && !h.Tarikh_Bed_Bes.isEmpty()) {
        h.Bed_Bes_Bedehkar = false;
        openWindow(QStringLiteral("TF_Bed_Bes"));
    }
    showPartyBalance(m_header.text("Code_Tafzil"));
}

void TF_Anbar::creditVoucher() {
    if (!allowed("AB_Hesabdari", noRight())) return;
    m_state.accounts.Bed_Bes_Bedehkar = false;
    openWindow(QStringLiteral("TF_Bed_Bes"));
    showPartyBalance(m_header.text("Code_Tafzil"));
}

void TF_Anbar::partyStatement() {
    if (!allowed("AB_Hesabdari", noRight())) return;
    openWindow(QStringLiteral("TF_Moshtari_Kholase"));
    if (m_state.Code_Moshtari_Entekhabi < 1) {
        tell(QStringLiteral(" هيچ حسابي انتخاب نشده است "));
        return;
    }
    if (m_state.accounts.Code_Tafzil_Entekhabi.isEmpty()) {
        tell(QStringLiteral("  اين حساب كد تفضيل ندارد  "));
        return;
    }
    openWindow(QStringLiteral("TF_List_Hesab_Moshtari"));
}

}  // namespace clinic::warehouse
