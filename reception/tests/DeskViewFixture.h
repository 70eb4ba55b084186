#pragma once
// The month's lines seen through the admission window's DeskView: the listed rows of the
// last search, a recorded yes/no question, a count of the list's reloads, the lines it was
// asked to land on after a routine's own write and its landings on its last line.
#include "ReportMonthFixture.h"
#include "reception/admission/DeskMenu.h"
#include "reception/search/SearchStore.h"

#include <memory>

namespace clinic::test {

class DeskViewTest : public ReportMonthTest {
public:
    std::unique_ptr<reception::admission::DeskContext> deskCtx;   // made once the database is open
    QStringList asked;
    bool answer = true;
    int reloads = 0;
    QList<qint64> landedOnWritten;
    int landedOnLast = 0;

    void SetUp() override {
        ReportMonthTest::SetUp();
        deskCtx = std::make_unique<reception::admission::DeskContext>(db, state);
        month();
    }
    reception::admission::DeskView view() {
        reception::admission::DeskView v{*deskCtx};
        v.listFilter = reception::search::lastSearch(state)->conditions;
        v.ask = [this](const QString& q) { asked << q; return answer; };
        v.reloadList = [this] { ++reloads; };
        v.showWritten = [this](qint64 code) { landedOnWritten << code; };
        v.landOnLast = [this] { ++landedOnLast; };
        return v;
    }
};

}  // namespace clinic::test
