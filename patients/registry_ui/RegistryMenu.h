#pragma once
// The patient registry window carries the tools of many desks: list updates, exports, prints,
// documents, messages, code changes. Each registers its pop-up items, buttons and pages here
// and runs them against a RegistryView: what a tool reads of the window and may ask of it.
// The window builds its menu, buttons and pages from the registry and keeps the shortcuts
// live while it has focus.
#include "patients/PatientRecord.h"
#include "patients/PatientSearch.h"
#include "patients/SaveRules.h"

#include <QKeySequence>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class QHeaderView;
class QWidget;

namespace clinic {
class Database;
struct AppState;
}

namespace clinic::patients {

// What a registry tool sees of the window. Every member is set by the window; a test sets
// what it needs.
struct RegistryView {
    Database& db;
    AppState& state;
    QWidget* parent = nullptr;
    // The current patient of the list as read from the database (code() 0: none).
    PatientRecord current;
    // Browsing, or a row being added or edited (tools that write a patient refuse then).
    RowState rowState = RowState::Browsing;
    // The patients the list shows, as conditions on table bimaran (unaliased) with their
    // values bound: "UPDATE bimaran SET ... WHERE 1>0" + where.andClause(). impossible: the
    // list is closed.
    PatientFilter listScope;
    // Codes of the listed patients in the list's order (all of them, not only the rows
    // the grid has loaded so far).
    std::function<std::vector<qint64>()> listedCodes;
    // Runs the search of the boxes as typed (as the search button does) and gives the list's
    // scope afterwards; a summary that must follow the criteria on screen calls it first.
    std::function<PatientFilter()> search;
    // Replaces the list by the rows of a filter and puts caption (when not empty) into the
    // window's title; the search boxes stay as typed.
    std::function<void(const PatientFilter&, const QString& caption)> showList;
    // Reads the listed rows again after a tool changed them; the current patient stays current.
    std::function<void()> reloadList;
    // A listed patient's code changed: the list names it by the new code from now on.
    std::function<void(qint64 from, qint64 to)> renameListed;
    // Brings the list page forward.
    std::function<void()> showListPage;
    // Makes the list's first row the current one.
    std::function<void()> firstRow;
    // Messages through the window (tests answer them).
    std::function<void(const QString&)> inform;
    std::function<bool(const QString&)> ask;
    // The text of a named box of the window's search panel (the group credit's inputs on the
    // advanced tab among them), and bringing its tab forward with the focus in it.
    std::function<QString(const QString& box)> boxText;
    std::function<void(const QString& box)> focusBox;
    // The list grid's column header (its layout is saved from here), null when none.
    QHeaderView* listHeader = nullptr;
    // The record page's box of a column as typed now (the row under add or edit), and
    // writing into it; outside add and edit the box shows the current patient.
    std::function<QVariant(const QString& column)> field;
    std::function<void(const QString& column, const QVariant& value)> setField;
};

enum class RegistryPlace {
    Popup,       // the window's pop-up menu; path names the submenus
    SearchTab,   // a button on the first search tab
    Commands,    // a button of the bottom command bar
    RecordPage,  // a small button beside the record page's box of column `beside`
};

struct RegistryItem {
    RegistryPlace place = RegistryPlace::Popup;
    QStringList path;      // submenu captions from the top of the pop-up ({"Print", "Card"}); empty: top level
    QString name;          // component name ("N_Mohasebe_Bedehi")
    QString caption;       // as shown
    QString hint;          // tool tip (buttons)
    QKeySequence key;      // empty: none
    int order = 0;         // position among its siblings, smaller first
    QString beside;        // RecordPage: the column whose box the button follows
    std::function<void(RegistryView&)> run;
};

// Registers an item; a later registration with the same name replaces the earlier one.
void registerRegistryItem(RegistryItem item);
// The registered items, by place, order and name (a submenu stands where its first item does).
std::vector<RegistryItem> registryItems();
const RegistryItem* findRegistryItem(const QString& name);

// A page of the window's page control after the list and record pages (the documents page).
// make builds it once when the window opens; current() is the window's current patient code
// (0: none), to be read when the page is shown.
struct RegistryPage {
    QString name;      // component name, also the page's identity
    QString caption;
    int order = 0;
    std::function<QWidget*(AppState& state, std::function<qint64()> current)> make;
};
void registerRegistryPage(RegistryPage page);
std::vector<RegistryPage> registryPages();

}  // namespace clinic::patients
