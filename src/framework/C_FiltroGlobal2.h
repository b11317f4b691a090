#pragma once

#include "TQuery.h"
#include "U_Form.h"

#include <QVariant>

class QLabel;
class TDBComboBox;
class TDBCtrlGrid;
class TDBEdit;
class TDBNavigator;

// The filter dialog of the list screens: a table of criteria (connector, field, operator, values)
// rebuilt into the WHERE section of the main query's statement, tested before it is applied.
// Typed values always reach the database as bound parameters; fields come from the query's own columns.
class TF_FiltroGlobal2 : public TForm
{
    Q_OBJECT
public:
    explicit TF_FiltroGlobal2(QWidget *parent = nullptr);
    ~TF_FiltroGlobal2() override;

    // Runs the dialog and applies the criteria to MTable; OK tells whether a new statement was applied.
    void Filtro(TQuery &MTable);
    bool OK = false;

    QFrame *Panel2 = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *Label4 = nullptr;
    TDBNavigator *DBNavigator1 = nullptr;
    TDBCtrlGrid *DBCtrlGrid1 = nullptr;
    TDBComboBox *DBComboBox3 = nullptr;
    TDBComboBox *DBComboBox1 = nullptr;
    TDBComboBox *DBComboBox2 = nullptr;
    TDBEdit *DBEdit1 = nullptr;
    TDBEdit *DBEdit2 = nullptr;
    TSpeedButton *B_OK = nullptr;
    TSpeedButton *B_Cancela = nullptr;

    // The criteria (an empty in-memory table with cached updates that are never applied).
    TQuery *Q_Criterio = nullptr;
    TUpdateSQL Upd_Criterio;
    TQuery *QryTeste = nullptr;

    void B_OK1Click();
    void B_Cancela1Click();
    void DBComboBox2Change();
    void DBEdit1Click();
    void DBEdit2Click();

    // The operators in the order offered.
    static QStringList Operadores();
    // Messages of the dialog.
    static QString MensagemDataInvalida();
    static QString MensagemErroCriterio();

protected:
    void retranslateUi() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Montagem;
    QString operadorAtual() const;
    void novoCriterio();
    // Builds the filtered statement; false when a criterion is unusable.
    bool monta(TQuery &MTable, const QStringList &statement, Montagem &out);
    QList<QVariant> ParametersValues;
    QString CampoDefault;
    TToolBarStrip m_strip;
};
