#pragma once

#include "U_Pesquisa.h"

#include <QPointer>

// Search dialog: the caller's statement in a grid, narrowed by one column with an operator and a typed
// value; a search matching one row confirms it. Returns the value of column ResultField of the chosen
// row, or null when cancelled.
class TF_PesquisaGlobal5 : public TPesquisaDialogo
{
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5(QWidget *parent = nullptr);

    // DefaultField and DefaultOperator count from 1; OrderField may be empty.
    QVariant Open(const QString &SQL,
                  int ResultField,
                  int DefaultField,
                  int DefaultOperator,
                  pgStyle Style,
                  const QString &OrderField = QString());

protected:
    void retranslateUi() override;
};

extern QPointer<TF_PesquisaGlobal5> F_PesquisaGlobal5;
