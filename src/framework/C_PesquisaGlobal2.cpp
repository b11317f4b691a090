/*
 * Sets up a search dialog on top of TPesquisaDialogo, which does the actual searching: the
 * constructor hands it the operator list and options, and Open passes the caller's arguments on to
 * abre with an empty order column.
 */
#include "C_PesquisaGlobal2.h"

#include <QAction>

QPointer<TF_PesquisaGlobal2> F_PesquisaGlobal2;

// The order of this list matters to callers, because DefaultOperator is a position in it: 1 means
// "Contendo" here but "Iniciado" in TF_PesquisaGlobal5.
TF_PesquisaGlobal2::TF_PesquisaGlobal2(QWidget *parent)
    : TPesquisaDialogo(Variante {{QStringLiteral("Contendo"),
                                  QStringLiteral("Iniciado"),
                                  QStringLiteral("Finalizado"),
                                  QStringLiteral("="),
                                  QStringLiteral("<"),
                                  QStringLiteral("<="),
                                  QStringLiteral(">"),
                                  QStringLiteral(">="),
                                  QStringLiteral("<>")},
                                 QStringLiteral("B_Pesquisa"),
                                 false,
                                 false},
                       parent)
{
    setObjectName(QStringLiteral("F_PesquisaGlobal2"));
    setKeyPreview(true);
    TF_PesquisaGlobal2::retranslateUi();
}

void TF_PesquisaGlobal2::retranslateUi()
{
    // The base texts come first, so the captions set below have the last word.
    TPesquisaDialogo::retranslateUi();
    B_Localiza->setText(tr("&Pesquisar"));
    Pesquisar1->setText(tr("&Pesquisar"));
    Localizar1->setText(tr("&Localizar"));
}

QVariant
TF_PesquisaGlobal2::Open(const QString &SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style)
{
    return abre(SQL, ResultField, DefaultField, DefaultOperator, Style, QString(), false);
}
