/*
 * Builds the fixed catalogue of worklists on first use and hands out references and pointers into
 * it. Small helpers turn literals into entries, all() pushes them one after another, and a
 * function static in allWorklists() keeps the result unchanged until the program ends, so a
 * pointer to an entry stays valid. The order of the pushes is the order in which the window lays
 * out its buttons. Within a mark list, the order of the columns decides which radif_n field
 * belongs to which test.
 */
#include "lab/worklists/WorklistDefinitions.h"

namespace clinic::lab::worklists {

namespace {

// A column found through the ordered test, or through the panel member a result row is for.
MarkColumn mark(int radif, const char* caption, bool member = false) { return {radif, member, QString::fromUtf8(caption)}; }
// Same as mark() with the member flag set. The choice is made per column, so one list can mix both
// ways: Hematology 2 looks for 338 as a panel member and for 337 as the ordered test.
MarkColumn member(int radif, const char* caption) { return mark(radif, caption, true); }

// A column's position in the vector is its field number: the first is radif_1, the second radif_2.
// The table has kMaxMarkColumns (20) such fields, so a list must not grow beyond that; the longest
// here, Biochemistry 2, uses 18. Flags that are not parameters keep their defaults and are set on
// v.back() after the push.
Worklist marks(const char* button, const char* question, std::vector<MarkColumn> columns, const char* layout,
               const char* title, bool turnRange) {
    Worklist w;
    w.button = QString::fromUtf8(button);
    w.question = QString::fromUtf8(question);
    w.kind = ListKind::Marks;
    w.columns = std::move(columns);
    w.layout = QString::fromUtf8(layout);
    w.title = QString::fromUtf8(title);
    w.turnRange = turnRange;
    return w;
}

// An empty tabagheh means no restriction by class. Either separator or fixedText matters for a
// list, not both: once fixedText is set, no test names are written, so such entries pass an empty
// separator.
Worklist text(const char* button, const char* question, std::optional<int> tabagheh, const char* separator,
              const char* fixedText, const char* listName) {
    Worklist w;
    w.button = QString::fromUtf8(button);
    w.question = QString::fromUtf8(question);
    w.kind = ListKind::Text;
    w.layout = QStringLiteral("TF_Print_All_Test");
    w.tabagheh = tabagheh;
    w.separator = QString::fromUtf8(separator);
    w.fixedText = QString::fromUtf8(fixedText);
    w.listName = QString::fromUtf8(listName);
    // The printed title and the name the window keeps for the last text list are the same text;
    // changing listName changes both.
    w.title = w.listName;
    w.rowNumber = true;
    return w;
}

// The blanks are part of the printed text: with names A and B the row reads "A      B      .\".
constexpr const char* kSixBlanks = "      ";
// The same row with this separator reads "A=       B=       .\".
constexpr const char* kEqualsSevenBlanks = "=       ";

// v.back() changes the entry pushed last, so each such line has to stay directly below its own
// push_back. An entry inserted between them would receive the flag instead.
std::vector<Worklist> all() {
    std::vector<Worklist> v;
    v.push_back(marks("Hematology 2", "  ايا ليست كار هماتولوژي آماده شود ؟ ",
                      {mark(301, "C.B.C"), mark(328, "ESR1"), mark(329, "ESR2"), mark(332, "Retic"), mark(385, "B.G&"),
                       member(338, "PT."), mark(337, "PTT")},
                      "TQR_Print_Hematolozhi", "Hematology Work List", true));
    v.push_back(marks("Biochemistry 2", "  آيا ليست كار بيو شيمي آماده شود ؟ ",
                      {mark(1, "F.B.S"), mark(7, "BUN"), mark(8, "CN"), mark(11, "TG"), mark(10, "CHOL"), mark(30, "OT"),
                       mark(31, "PT"), member(32, "ALP"), mark(22, "IRON"), mark(17, "CA"), mark(18, "P"), mark(12, "HDL"),
                       mark(13, "LDL"), mark(9, "U.A"), mark(40, "BillD"), member(38, "BillT"), mark(27, "Alb"), mark(33, "LDH")},
                      "TQR_List_work_Bichemistry", "Biochemestry Work List", true));
    v.push_back(marks("Work Space", "   Work Space    ",
                      {member(30, "SGOT"), member(31, "SGPT"), member(32, "A.L.P"), mark(38, "Bil.T"), member(40, "Bil.D"),
                       member(27, "Alb.S"), member(33, "LDH"), member(26, "Port."), member(34, "CPK"), member(17, "Ca."),
                       member(18, "P."), member(23, "TIBC"), member(22, "Fe")},
                      "TQR_list_kar_Work_space", "Work Space", false));
    // With turnRange false the layout would print no row number; this flag adds one without also
    // adding the turn column and the turn label.
    v.back().rowNumber = true;
    v.push_back(marks("Work 3", "  Work 3    ",
                      {member(402, "T3"), member(401, "T4"), member(403, "T.S.H"), member(441, "Ferri"), member(237, "H.Pyl"),
                       member(404, "T3 UP"), member(442, "P.S.A"), member(411, "Beta"), member(413, "F.S.H"),
                       member(414, "LH"), member(415, "Prol."), member(240, "ANA")},
                      "TQR_List_Work_3", "Work 3", false));
    v.back().rowNumber = true;
    // The ninth test, 125, has an empty caption: it fills radif_9 and can bring an order onto the
    // list, but no column is printed for it.
    v.push_back(marks("Serology 2", "  Serology    ",
                      {mark(102, "CRP"), mark(104, "RF"), mark(101, "ASO"), mark(113, "Wrigh"), mark(115, "Coombs"),
                       mark(116, "2ME"), mark(106, "Widal"), mark(122, "RPR"), mark(125, "")},
                      "TQR_list_work_Serology", "Serology", true));
    v.push_back(marks("Hepatit", "  Hepatit   ",
                      {mark(850, "Stone"), member(26, "Port."), member(201, "HBSAG"), member(202, "HIvab"), mark(204, "HCV")},
                      "TQR_List_Work_Hepatit", "Hepatit", false));
    v.push_back(marks("Iron", "  Iron   ", {mark(23, "TIBC"), member(22, "Fe")}, "TQR_list_work_Iron", "Iron", false));
    v.push_back(marks("Na K", "  Na K   ", {mark(19, "Na"), member(20, "K")}, "TQR_List_Work_Na_K", "Na K", true));
    // Together with turnRange this gives the columns No, Turn, Name and so on: the turn takes the
    // place of the order code and is not printed a second time.
    v.back().turnInsteadOfCode = true;
    // 441 is looked for here as the ordered test, while Work 3 looks for it as a panel member, so
    // the two lists can pick different orders for the same number.
    v.push_back(marks("Ferritin", "  Ferritin   ", {mark(441, "Ferri")}, "TQR_list_kar_Ferritin", "Ferritin", false));
    v.push_back(marks("Helicobacter", "  Helicobacter   ", {mark(237, "H.Pyl")}, "TQR_List_Kar_Helicobacter",
                      "Helicobacter", false));
    v.push_back(marks("T3 T4 TSH", "  T3 T4 TSH   ",
                      {member(402, "T3"), member(401, "T4"), member(403, "T.S.H"), member(404, "T3 UP")},
                      "TQR_List_kar_T3_T4_TSH", "T3 T4 TSH", false));
    v.push_back(marks("ANA", "  ANA   ", {mark(240, "ANA")}, "TQR_List_Work_ANA", "ANA", false));
    v.push_back(marks("PSA", "  PSA  ", {mark(442, "P.S.A")}, "TQR_List_Work_PSA", "PSA", false));
    v.push_back(marks("Work 10", "  Work 10  ", {mark(413, "FSH"), mark(414, "LH"), mark(415, "Pro")},
                      "TQR_list_kar_work_10", "Work 10", false));
    v.push_back(marks("Hb A1C", "  Hb A1C   ", {mark(79, "")}, "TQR_list_work_HbA1C", "Hb A1C", true));
    v.back().turnInsteadOfCode = true;
    // Test 79 has no caption, so radif_1 only decides which orders are listed. The visible "Hb
    // A1C" column comes from this caption and stays empty on every row.
    v.back().blankColumns = {QStringLiteral("Hb A1C")};
    v.push_back(marks("Hormon Assay 2", "  Hormon    ",
                      {mark(403, "TSH"), mark(401, "T4"), mark(402, "T3"), mark(406, "FT4"), mark(404, "T3UP"),
                       mark(413, "FSH"), mark(414, "LH"), mark(415, "Prolactin"), mark(442, "PSA"), mark(411, "B.HCG")},
                      "TF_Print_List_Work_Hormon", "Hormon Work List", true));
    v.push_back(marks("Immunology 2", "  Immunology  ",
                      {mark(201, "HBS-Ag"), mark(204, "HCV"), mark(202, "HIV"), mark(203, "HBS-Ab")},
                      "TF_Print_List_Work_Immunology", "Immunology", true));

    v.push_back(text("Hematology 1", " آیا لیست کاری ردیفی هماتولوژی آماده شود ", 904, kSixBlanks, "", "Hematology"));
    v.push_back(text("Biochemistry 1", "  ایا لیست کاری ردیفی بیو شیمی اماده شود ؟ ", 901, kEqualsSevenBlanks, "",
                     "Biochemistry"));
    v.push_back(text("Serology 1", "  آیا لیست کاری  ردیفی سرولوژی آماده شود ؟ ", 902, kEqualsSevenBlanks, "", "Serology"));
    v.push_back(text("Hormon Assay 1", " آیا لیست کاری ردیفی هورمون درست شود ؟ ", 905, kEqualsSevenBlanks, "",
                     "Hormon Assay"));
    // std::nullopt lifts the class restriction, so this list takes orders and test names of every
    // class.
    v.push_back(text("All test Patient", "  ایا لیست همه آزمایشات آماده شود ؟ ", std::nullopt, kEqualsSevenBlanks, "",
                     "All Test"));
    // The class still selects the orders, here 906, but each row gets the fixed text "UA "
    // whatever tests were ordered.
    v.push_back(text("Urinalysis 1", "  آیا لیست کاری ردیفی  ادرار تهیه شود ؟ ", 906, "", "UA ", "Urinalysis"));
    v.push_back(text("Paristology 1", " آیا لیست کاری مدفوع درست شود ؟ ", 9010, "", "S/E - OB ", "Paristology"));
    return v;
}

}  // namespace

// The static is filled by the first call, and the language makes that safe even if two threads
// call at once. Callers may keep addresses of entries because the vector is const and never
// reallocates.
const std::vector<Worklist>& allWorklists() {
    static const std::vector<Worklist> v = all();
    return v;
}

// The caption must match exactly, including case and blanks. The first match wins, so two entries
// with one caption would hide the second.
const Worklist* findWorklist(const QString& button) {
    for (const Worklist& w : allWorklists())
        if (w.button == button) return &w;
    return nullptr;
}

}  // namespace clinic::lab::worklists
