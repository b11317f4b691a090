#pragma once

#include "TQuery.h"
#include "U_Form.h"

#include <QPointer>
#include <QVariant>

class QLabel;
class QLineEdit;
class QRadioButton;
class TDBGrid;

// The oldest search dialog: the caller sets the statement of Query (holding the bound parameter
// "WordSearch"), ResultField and WordSearch, and calls Open. The typed text is bound in upper case with
// the wildcards of the chosen mode.
class TF_PesquisaGlobal : public TForm
{
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal(QWidget *parent = nullptr);

    // Value of column ResultField (from 1) of the chosen row, or null when cancelled.
    QVariant Open();
    // Columns of the last chosen row, from 1.
    QVariant GetResults(int index) const { return Results.value(index - 1); }

    int ResultField = 1;
    bool WordSearch = true;
    QWidget *TableForm = nullptr;
    QList<QVariant> Results;

    TSpeedButton *B_OK = nullptr;
    TSpeedButton *B_Cancela = nullptr;
    TSpeedButton *B_Pesquisa = nullptr;
    QFrame *Panel1 = nullptr;
    QLabel *Label1 = nullptr;
    QLineEdit *Word_Search = nullptr;
    QRadioButton *rbConteudo = nullptr;
    QRadioButton *rbIniciado = nullptr;
    QRadioButton *rbFinalizado = nullptr;
    TDBGrid *DBGrid1 = nullptr;
    TQuery *Query = nullptr;

    void B_PesquisaClick();
    void B_OKClick();
    void B_CancelaClick();
    void FormShow(QObject *sender) override;
    // Title click: rewrites the statement's order clause.
    void DBGrid1TitleClick(const QString &fieldName);

    static QString MensagemErroFiltro();

protected:
    void retranslateUi() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void bindWordSearch();
    TToolBarStrip m_strip;
};

extern QPointer<TF_PesquisaGlobal> F_PesquisaGlobal;
