#pragma once
// The patient row at the top of the checklist and picture-slot windows: the picker button,
// the read-only code box and the name label, laid out in one row that the window extends.
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace clinic::patients::history {

struct PatientBar {
    QPushButton* select;
    QLineEdit* code;
    QLabel* name;
    QHBoxLayout* row;
};

inline PatientBar makePatientBar(QWidget* parent) {
    PatientBar b;
    b.select = new QPushButton(QString::fromUtf8("كد بيمار :؟"), parent);
    b.select->setObjectName("BB_Select_code_bimar");
    b.select->setAutoDefault(false);
    b.code = new QLineEdit(parent);
    b.code->setObjectName("DBE_code_bimar");
    b.code->setReadOnly(true);
    b.code->setMaximumWidth(120);
    b.name = new QLabel(QString::fromUtf8("نام بيمار ...."), parent);
    b.name->setObjectName("Label_Selected_Field_Bimar");
    b.row = new QHBoxLayout;
    b.row->addWidget(b.select);
    b.row->addWidget(b.code);
    b.row->addWidget(b.name, 1);
    return b;
}

}  // namespace clinic::patients::history
