#pragma once

#include "U_Pesquisa.h"

#include <QPointer>

class QLabel;

// The oldest search dialog: the caller sets the statement of Query (holding the bound parameter
// "WordSearch"), ResultField and WordSearch, and calls Open. The typed text is bound in upper case with
// the wildcards of the chosen mode.
class TF_PesquisaGlobal : public TPesquisaDialogo
{
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal(QWidget *parent = nullptr);

    // Value of column ResultField (from 1) of the chosen row, or null when cancelled.
    QVariant Open();
    // Columns of the last chosen row, from 1.
    QVariant GetResults(int index) const { return Results.value(index - 1); }

    QList<QVariant> Results;

    TSpeedButton *B_Pesquisa = nullptr; // the search button of the panel
    QLabel *Label1 = nullptr;
    QRadioButton *rbConteudo = nullptr;
    QRadioButton *rbIniciado = nullptr;
    QRadioButton *rbFinalizado = nullptr;

    void B_PesquisaClick();
    void B_LocalizaClick() override;
    void FormShow(QObject *sender) override;
    // Title click: rewrites the statement's order clause.
    void DBGrid1TitleClick(const QString &fieldName);

    static QString MensagemErroFiltro();

protected:
    void retranslateUi() override;
    void ordenaPorTitulo(const QString &fieldName) override;

private:
    void bindWordSearch();
};

extern QPointer<TF_PesquisaGlobal> F_PesquisaGlobal;
