#include "core/lookup_tables/LookupCatalogue.h"
#include "core/display/ColumnCaptions.h"

#include <stdexcept>

namespace clinic::lookups {

QString LookupColumn::shownCaption() const { return caption.isEmpty() ? display::columnCaption(name) : caption; }

QString LookupColumn::ddl() const {
    QString type;
    QString def = defaultSql;
    switch (kind) {
    case ColumnKind::Integer: type = "INTEGER"; if (def.isEmpty()) def = "0"; break;
    case ColumnKind::Flag:    type = "{FLAG}"; if (def.isEmpty()) def = "0"; break;
    case ColumnKind::Money:   type = "{MONEY}"; if (def.isEmpty()) def = "0"; break;
    case ColumnKind::Float:   type = "DOUBLE PRECISION"; if (def.isEmpty()) def = "0"; break;
    case ColumnKind::Time:    type = "VARCHAR(5)"; break;
    case ColumnKind::Text:    type = QStringLiteral("VARCHAR(%1)").arg(width > 0 ? width : 50); break;
    }
    QString out = name + " " + type;
    if (!def.isEmpty()) out += " DEFAULT " + def;
    return out;
}

const LookupColumn* LookupTableDef::column(const QString& name) const {
    for (const LookupColumn& c : columns)
        if (c.name.compare(name, Qt::CaseInsensitive) == 0) return &c;
    return nullptr;
}

QStringList LookupTableDef::columnNames() const {
    QStringList out;
    for (const LookupColumn& c : columns) out << c.name;
    return out;
}

namespace {

using K = ColumnKind;

LookupColumn col(const QString& name, K kind, const QString& caption = {}, int width = 0) {
    LookupColumn c;
    c.name = name;
    c.kind = kind;
    c.caption = caption;
    c.width = width;
    return c;
}
LookupColumn hidden(const QString& name, K kind, int width = 0) {
    LookupColumn c = col(name, kind, {}, width);
    c.inGrid = false;
    return c;
}
LookupColumn withDefault(LookupColumn c, const QString& sql) { c.defaultSql = sql; return c; }
LookupColumn namedFrom(LookupColumn c, const QString& lookup) { c.showsNameFrom = lookup; return c; }

std::vector<LookupColumn> accountCodes(const QString& suffix = {}) {
    return {col("code_kol" + suffix, K::Text, {}, 10), col("code_goroh" + suffix, K::Text, {}, 10),
            col("code_moein" + suffix, K::Text, {}, 10), col("code_tafzil" + suffix, K::Text, {}, 10)};
}

void append(std::vector<LookupColumn>& to, const std::vector<LookupColumn>& more) {
    to.insert(to.end(), more.begin(), more.end());
}

// A simple list: an integer code that is the key, a name, and nothing else.
LookupTableDef codeAndName(const QString& table, const QString& tab, const QString& code, const QString& name,
                           const QString& orderBy = {}, const QString& nameCaption = {}, int width = 50) {
    LookupTableDef d;
    d.table = table;
    d.title = table;
    d.tab = tab;
    d.keyColumn = d.codeColumn = code;
    d.nameColumn = name;
    d.orderBy = orderBy;
    d.columns = {col(code, K::Integer), col(name, K::Text, nameCaption, width)};
    return d;
}

const QString kTabDoctors = "پزشكان";
const QString kTabDepartments = "بخشها،شيفتها ،دستياران";
const QString kTabInsurers = "بيمه ها";
const QString kTabWarehouse = "  انبار  ";
const QString kTabAccounts = "حسابداري";
const QString kTabServiceClasses = "[ طبقه درمانها ]";
const QString kTabInpatient = "[ بستري ]";
const QString kTabLabAndReferrers = "[ لابراتوار و معرف ]  ";
const QString kTabRelations = "[ محل خدمت،نسبت ]";
const QString kTabIllnesses = "[ بيماري،حادثه،نتيجه]";
const QString kTabPos = "pos bank";
const QString kTabLinkProgram = "Link Program";

std::vector<LookupTableDef> build() {
    std::vector<LookupTableDef> all;

    {   // Doctors.
        LookupTableDef d;
        d.table = "pezeshkan"; d.title = "پزشكان"; d.tab = kTabDoctors;
        d.keyColumn = d.codeColumn = "code_pezeshk"; d.nameColumn = "name_pezeshk";
        d.orderBy = "active DESC, name_pezeshk";
        d.withButtons = true;
        d.addQuestion = " آيا پزشك جديد اضافه شود ؟  ";
        d.deleteQuestion = "   آيا پزشك مورد نظر حذف شود ؟  ";
        d.savedMessage = " تغييرات ذخيره شد ";
        d.doubleClickFlags = {"active"};
        d.doubleClickAnywhere = true;
        d.columns = {col("code_pezeshk", K::Integer, "نظام پزشكي"), col("name_pezeshk", K::Text, {}, 30),
                     withDefault(col("radif", K::Integer), "1"), col("mobil", K::Text, {}, 50),
                     withDefault(col("active", K::Flag), "1"),
                     namedFrom(col("code_bakhsh", K::Integer), "bakhshha"),
                     col("code_takhasos", K::Integer), col("code_nezam", K::Integer),
                     col("karkerd_sahme_pezeshk", K::Integer), col("darsad", K::Float),
                     col("name_takhasos", K::Text, {}, 50)};
        append(d.columns, accountCodes());
        d.columns.push_back(col("darsad_naghd", K::Float));
        append(d.columns, accountCodes("_2"));
        d.columns.push_back(col("darsad_bimeh", K::Float));
        append(d.columns, {hidden("selected", K::Flag), hidden("selectp", K::Flag),
                           hidden("tedad_bimar_jadid", K::Integer)});
        all.push_back(d);
    }
    {   // The doctor's percentage per department, following the current doctor.
        LookupTableDef d;
        d.table = "pezeshkan_darsad_bakhsh"; d.title = d.table; d.tab = kTabDoctors;
        d.keyColumn = "id"; d.codeColumn = "id"; d.identityKey = true;
        d.parentTable = "pezeshkan"; d.parentColumn = "code_pezeshk";
        d.uniqueTogether = {"code_pezeshk", "code_bakhsh"};
        d.orderBy = "code_bakhsh";
        d.columns = {hidden("id", K::Integer), hidden("code_pezeshk", K::Integer),
                     namedFrom(col("code_bakhsh", K::Integer), "bakhshha"), col("darsad", K::Float)};
        for (const char* w : {"tedad_darman"}) d.columns.push_back(hidden(w, K::Integer));
        for (const char* w : {"r_azad", "r_bimar", "r_bimeh", "r_takhfif", "r_mabeh", "r_bed", "r_bes",
                              "r_bes_darsad", "r_bimeh_darsad", "r_pezeshk", "r_yaraneh", "r_mokammel"})
            d.columns.push_back(hidden(w, K::Money));
        all.push_back(d);
    }
    {   // Assistants and physiotherapists.
        LookupTableDef d;
        d.table = "dastyaran"; d.title = "دستياران"; d.tab = kTabDepartments;
        d.keyColumn = d.codeColumn = "code_dastyar"; d.nameColumn = "name_dastyar";
        d.orderBy = "Active DESC";
        d.withButtons = true;
        d.addQuestion = "  آيا دستيار جديد اضافه شود ؟ ";
        d.deleteQuestion = " آيا دستيار مورد نظر حذف شود ؟  ";
        d.doubleClickFlags = {"selected", "Active"};
        d.columns = {col("code_dastyar", K::Integer), col("name_dastyar", K::Text, {}, 30),
                     withDefault(col("Active", K::Flag), "1"), col("darsad", K::Float),
                     col("code_takhasos_dastyar", K::Integer), col("selected", K::Flag)};
        all.push_back(d);
    }
    {
        LookupTableDef d;
        d.table = "dastyaran_darsad_bakhsh"; d.title = d.table; d.tab = kTabDepartments;
        d.keyColumn = "id"; d.codeColumn = "id"; d.identityKey = true;
        d.parentTable = "dastyaran"; d.parentColumn = "code_dastyar";
        d.uniqueTogether = {"code_dastyar", "code_bakhsh"};
        d.orderBy = "code_bakhsh";
        d.columns = {hidden("id", K::Integer), hidden("code_dastyar", K::Integer),
                     namedFrom(col("code_bakhsh", K::Integer), "bakhshha"), col("darsad", K::Float),
                     hidden("tedad_darman", K::Integer)};
        for (const char* w : {"r_azad", "r_bimar", "r_bimeh", "r_takhfif", "r_mabeh", "r_bed", "r_bes",
                              "r_bes_darsad", "r_bimeh_darsad", "r_pezeshk", "r_yaraneh", "r_mokammel"})
            d.columns.push_back(hidden(w, K::Money));
        all.push_back(d);
    }
    {   // Departments.
        LookupTableDef d;
        d.table = "bakhshha"; d.title = "بخشها"; d.tab = kTabDepartments;
        d.keyColumn = d.codeColumn = "code_bakhsh"; d.nameColumn = "name_bakhsh";
        d.orderBy = "Active DESC, code_bakhsh ASC";
        d.withButtons = true;
        d.addQuestion = " آيا بخش جديد اضافه شود ";
        d.deleteQuestion = "  آيا بخش مورد نظر حذف شود ؟  ";
        d.savedMessage = " تغييرات ذخيره شد ";
        d.doubleClickFlags = {"active"};
        d.doubleClickAnywhere = true;
        d.columns = {col("code_bakhsh", K::Integer), col("name_bakhsh", K::Text, {}, 50),
                     withDefault(col("active", K::Flag), "1"), col("radif", K::Integer),
                     col("code_anbar", K::Integer), col("Code_Tafzil", K::Text, {}, 10),
                     hidden("selected", K::Flag), hidden("orderw", K::Integer)};
        all.push_back(d);
    }
    {   // Work shifts (the table itself is created with the login's shift step).
        LookupTableDef d;
        d.table = "shiftha"; d.title = "شيفتها"; d.tab = kTabDepartments;
        d.keyColumn = d.codeColumn = "code_shift"; d.nameColumn = "name_shift";
        d.withButtons = true; d.createdElsewhere = true;
        d.addQuestion = " آيا شيفت جديد اضافه شود ؟ ";
        d.deleteQuestion = " آيا شيفت مورد نظر حذف شود ؟  ";
        d.savedMessage = " تغييرات ذخيره شد ";
        d.columns = {col("code_shift", K::Integer), col("name_shift", K::Text, {}, 30),
                     col("From_Time", K::Time, "از ساعت"), col("To_Time", K::Time, "تا ساعت")};
        all.push_back(d);
    }
    {   // Branches (created with the shift step too).
        LookupTableDef d = codeAndName("shobeh", kTabDepartments, "code_shobeh", "name_shobeh", "code_shobeh");
        d.createdElsewhere = true;
        all.push_back(d);
    }
    {   // Insurers.
        LookupTableDef d;
        d.table = "bimeha"; d.title = "بيمه ها"; d.tab = kTabInsurers;
        d.keyColumn = d.codeColumn = "code_bimeh"; d.nameColumn = "name_bimeh";
        d.orderBy = "Active DESC, code_bimeh ASC";
        d.withButtons = true;
        d.addQuestion = " آيا بيمه جديد اضافه شود ؟  ";
        d.deleteQuestion = "   آيا بيمه مورد نظر حذف شود ؟  ";
        d.doubleClickFlags = {"Active", "check_saghf_on_paziresh"};
        d.columns = {col("code_bimeh", K::Integer), col("name_bimeh", K::Text, {}, 100),
                     withDefault(col("Active", K::Flag), "1"),
                     col("check_saghf_on_paziresh", K::Flag, "سقف هنگام پذیرش چک"),
                     col("saghfe_khanevadeh", K::Flag), col("r_saghfe_khanevadeh", K::Money),
                     col("saghfe_shakhs", K::Flag), col("r_saghfe_shakhs", K::Money)};
        append(d.columns, accountCodes());
        append(d.columns, {col("code_tafzil_bimaran", K::Text, {}, 10), hidden("selected", K::Flag)});
        all.push_back(d);
    }
    {
        LookupTableDef d = codeAndName("mokammelha", kTabInsurers, "code_mokammel", "name_mokammel");
        d.withButtons = true;
        d.addQuestion = " آيا مكمل جديد اضافه شود ؟ ";
        d.deleteQuestion = "  آيا مكمل مورد نظر حذف شود ؟  ";
        d.savedMessage = " تغييرات ذخيره شد ";
        all.push_back(d);
    }
    {
        LookupTableDef d = codeAndName("yaraneha", kTabInsurers, "code_yaraneh", "name_yaraneh");
        d.withButtons = true;
        d.addQuestion = " آيا يارانه جديد اضافه شود ؟ ";
        d.deleteQuestion = "  آيا يارانه مورد نظر حذف شود ؟  ";
        d.savedMessage = " تغييرات ذخيره شد ";
        all.push_back(d);
    }
    {   // Warehouse document kinds.
        LookupTableDef d;
        d.table = "noa_anbar"; d.title = "noa_anbar"; d.tab = kTabWarehouse;
        d.keyColumn = d.codeColumn = "Code_Noa_Anbar"; d.nameColumn = "Name_Noa_Anbar";
        d.withButtons = true;
        d.addQuestion = " آيا مورد جديد اضافه شود ؟ ";
        d.deleteQuestion = " ايا مورد حذف شود ؟  ";
        d.columns = {col("Code_Noa_Anbar", K::Integer), col("Name_Noa_Anbar", K::Text, {}, 50),
                     col("Code_In_Out", K::Integer, "In/Out"), col("Kardex", K::Flag),
                     col("Onvan_Anbar", K::Text, {}, 50), col("Taraf_Moghabel", K::Text, {}, 50),
                     col("Sabt_Sanad", K::Flag)};
        all.push_back(d);
    }
    {   // Stores. The warehouse makes the first one with its tables; a second store (a pharmacy,
        // a consumables store) is added here, and the transfers between stores offer it.
        LookupTableDef d = codeAndName("anbar", kTabWarehouse, "code_anber", "Name_Anbar", "code_anber", "نام انبار");
        d.columns[0].caption = "كد انبار";
        d.title = "انبارها";
        d.withButtons = true;
        d.addQuestion = " آيا انبار جديد اضافه شود ؟ ";
        d.deleteQuestion = " آيا انبار مورد نظر حذف شود ؟  ";
        d.savedMessage = " تغييرات ذخيره شد ";
        d.doubleClickFlags = {"active"};
        // Declared as the warehouse declares it, so a database made before the stores were
        // kept here has the same table as a new one.
        d.columns.push_back(withDefault(col("active", K::Flag), "1 NOT NULL"));
        all.push_back(d);
    }
    {   // Income and expense headings and their sub-headings.
        LookupTableDef d = codeAndName("babat", kTabAccounts, "code_babat", "name_babat");
        d.columns.push_back(hidden("selected", K::Flag));
        all.push_back(d);
        LookupTableDef i;
        i.table = "babat_item"; i.title = i.table; i.tab = kTabAccounts;
        i.keyColumn = i.codeColumn = "code_babat_item"; i.identityKey = true;
        i.nameColumn = "name_babat_item";
        i.parentTable = "babat"; i.parentColumn = "code_babat";
        i.orderBy = "code_babat_item";
        i.columns = {hidden("code_babat_item", K::Integer), hidden("code_babat", K::Integer),
                     col("name_babat_item", K::Text, {}, 50), hidden("selected", K::Flag)};
        all.push_back(i);
    }
    {   // Payment kinds: 1 cash, 2 cheque, 3 card, 4 refund, and further kinds.
        LookupTableDef d;
        d.table = "pay"; d.title = "pay"; d.tab = kTabAccounts;
        d.keyColumn = d.codeColumn = "Code_Pay"; d.nameColumn = "Name_Pay";
        d.doubleClickFlags = {"active"};
        d.columns = {col("Code_Pay", K::Integer), col("Name_Pay", K::Text, {}, 50),
                     withDefault(col("active", K::Flag), "1")};
        append(d.columns, accountCodes());
        all.push_back(d);
    }
    {
        LookupTableDef d = codeAndName("bank", kTabAccounts, "code_bank", "name_bank");
        append(d.columns, accountCodes());
        all.push_back(d);
    }
    all.push_back(codeAndName("vazeiat_cheque", kTabAccounts, "code_vazeiat", "name_vazeiat"));
    all.push_back(codeAndName("noa_cheque", kTabAccounts, "code_noa", "name_noa"));
    {
        LookupTableDef d = codeAndName("tabagheh_darman", kTabServiceClasses, "Code_Tabagheh_Darman",
                                       "Name_Tabagheh_Darman");
        d.columns.push_back(namedFrom(col("Code_Bakhsh", K::Integer), "bakhshha"));
        all.push_back(d);
    }
    all.push_back(codeAndName("noa_bastari", kTabInpatient, "code_noa_bastari", "name_noa_bastari"));
    {
        LookupTableDef d = codeAndName("range", kTabLabAndReferrers, "code_range", "name_range", {}, "نام رنگ");
        d.columns[0].caption = "كد رنگ";
        all.push_back(d);
    }
    all.push_back(codeAndName("moaref", kTabLabAndReferrers, "code_moaref", "name_moref", "code_moaref"));
    all.push_back(codeAndName("darmanha_Alarm", kTabLabAndReferrers, "code_alarm", "name_alarm", {}, {}, 255));
    all.push_back(codeAndName("bimaran_moaref", kTabLabAndReferrers, "code_moaref", "name_moaref", "code_moaref"));
    all.push_back(codeAndName("nesbat", kTabRelations, "code_nesbat", "name_nesbat"));
    all.push_back(codeAndName("mahale_khedmat", kTabRelations, "code_mahale_khedmat", "name_mahale_khedmat", {}, {}, 100));
    all.push_back(codeAndName("Tahsilat", kTabRelations, "code_tahsilat", "name_tahsilat", "code_tahsilat"));
    all.push_back(codeAndName("bimari", kTabIllnesses, "code_bimari", "name_bimari", "code_bimari", {}, 100));
    all.push_back(codeAndName("hadese", kTabIllnesses, "code_hadese", "name_hadese", "code_hadese", {}, 100));
    all.push_back(codeAndName("natije_morajeh", kTabIllnesses, "code_natije_morajeh", "name_natije_morajeh",
                              "code_natije_morajeh", {}, 100));
    {   // Card terminals: one row per terminal and workstation, so the kind is no key.
        LookupTableDef d;
        d.table = "pos_bank"; d.title = d.table; d.tab = kTabPos;
        d.keyColumn = "row_id"; d.codeColumn = "row_id"; d.identityKey = true;
        d.nameColumn = "name_pos";
        d.orderBy = "code_pos";
        d.columns = {col("code_pos", K::Integer), col("name_pos", K::Text, {}, 50),
                     col("pos_external_file_name", K::Text, "برنامه يا نشاني كارتخوان", 255),
                     col("sender_form_class", K::Text, "پنجره گيرنده پاسخ", 100),
                     col("pos_ip", K::Text, {}, 100), col("row_id", K::Integer),
                     withDefault(col("active", K::Flag), "1"),
                     hidden("row_body_json_string", K::Text, 2000),
                     // The workstation the row serves (its name as the login window shows it);
                     // left empty, the row serves the workstations without a row of their own.
                     col("ComputerName", K::Text, "نام رايانه", 100)};
        all.push_back(d);
    }
    {
        LookupTableDef d = codeAndName("link_program", kTabLinkProgram, "code_link_program", "name_link_program",
                                       "code_link_program");
        d.columns.push_back(col("active", K::Flag));
        // The imaging program started for a patient, and its arguments ({code}, {name}).
        d.columns.push_back(col("program_path", K::Text, "مسير برنامه", 500));
        d.columns.push_back(col("argument_template", K::Text, "الگوي آرگومانها", 200));
        all.push_back(d);
    }
    return all;
}

}  // namespace

const std::vector<LookupTableDef>& lookupCatalogue() {
    static const std::vector<LookupTableDef> all = build();
    return all;
}

const LookupTableDef& lookupTable(const QString& table) {
    for (const LookupTableDef& d : lookupCatalogue())
        if (d.table.compare(table, Qt::CaseInsensitive) == 0) return d;
    throw std::out_of_range(("no lookup table " + table).toStdString());
}

}  // namespace clinic::lookups
