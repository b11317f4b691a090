#pragma once

#include "C_EntryGrid5.h"
#include "U_DBControls.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

// Layout of the weighing list: the filter panel (company, category, dates), the tabs "Pendentes" and
// "Fechadas" and the bottom toolbar with the ticket button.
class TCF_Balanca : public TF_EntryGrid5
{
    Q_OBJECT
public:
    explicit TCF_Balanca(QWidget *parent = nullptr);

    QFrame *Panel1 = nullptr;
    QLabel *Label1 = nullptr;
    TDBLookupComboBox *DBLookupComboBox1 = nullptr;
    QLabel *Label2 = nullptr;
    TDBLookupComboBox *DBLookupComboBox2 = nullptr;
    QLabel *Label3 = nullptr;
    QDateEdit *AdrockDateTimeEdit1 = nullptr;
    QDateEdit *AdrockDateTimeEdit2 = nullptr;
    QLabel *LabelPlaca = nullptr;
    QLineEdit *edtPlaca = nullptr;
    QCheckBox *CheckBox3 = nullptr;

    QTabWidget *PageControl1 = nullptr;
    QWidget *TabPendentes = nullptr;
    QWidget *TabFechadas = nullptr;

    QFrame *PanelRodape = nullptr;
    TSpeedButton *SpeedButton11 = nullptr;

protected:
    void retranslateUi() override;
};
