#pragma once

#include "U_Pesquisa.h"

#include <QPointer>

// The earlier form of TF_PesquisaGlobal5: no order column, "Contendo" first among the operators,
// a search button always enabled, ROWID shown, and no confirmation of a single row by itself.
class TF_PesquisaGlobal2 : public TPesquisaDialogo
{
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal2(QWidget *parent = nullptr);

    QVariant Open(const QString &SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style);

    TSpeedButton *B_Pesquisa() const { return B_Localiza; }

protected:
    void retranslateUi() override;
};

extern QPointer<TF_PesquisaGlobal2> F_PesquisaGlobal2;
