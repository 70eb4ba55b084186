#pragma once
// The month's lines seen through the admission window's DeskView: the listed rows of the
// last search, a recorded yes/no question and a count of the list's reloads.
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
        return v;
    }
};

}  // namespace clinic::test
