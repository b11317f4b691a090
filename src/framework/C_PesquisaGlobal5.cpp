/*
 * Sets up the search dialog that accepts an order column: the constructor gives TPesquisaDialogo
 * its operator list and options, and Open forwards everything to abre, where the searching is
 * done.
 */
#include "C_PesquisaGlobal5.h"

#include <QAction>

QPointer<TF_PesquisaGlobal5> F_PesquisaGlobal5;

// DefaultOperator counts from 1 in this list, so 3 selects "Contendo" and 4 selects "="; moving an
// entry changes what existing callers get.
TF_PesquisaGlobal5::TF_PesquisaGlobal5(QWidget *parent)
    : TPesquisaDialogo(Variante {{QStringLiteral("Iniciado"),
                                  QStringLiteral("Finalizado"),
                                  QStringLiteral("Contendo"),
                                  QStringLiteral("="),
                                  QStringLiteral("<"),
                                  QStringLiteral("<="),
                                  QStringLiteral(">"),
                                  QStringLiteral(">="),
                                  QStringLiteral("<>")},
                                 QStringLiteral("B_Localiza"),
                                 true,
                                 true},
                       parent)
{
    setObjectName(QStringLiteral("F_PesquisaGlobal5"));
    // The button starts disabled here, while TF_PesquisaGlobal2 leaves it as the base made it.
    B_Localiza->setEnabled(false);
    // Qualified because a virtual call made by the base constructor cannot reach this class's
    // override.
    TF_PesquisaGlobal5::retranslateUi();
}

void TF_PesquisaGlobal5::retranslateUi()
{
    TPesquisaDialogo::retranslateUi();
    B_Localiza->setText(tr("&Localizar"));
    B_Localiza->setToolTip(tr("Localiza um registro"));
    Pesquisar1->setText(tr("&Localizar"));
    Localizar1->setText(tr("Localizar"));
}

QVariant TF_PesquisaGlobal5::Open(const QString &SQL,
                                  int ResultField,
                                  int DefaultField,
                                  int DefaultOperator,
                                  pgStyle Style,
                                  const QString &OrderField)
{
    return abre(SQL, ResultField, DefaultField, DefaultOperator, Style, OrderField, true);
}
