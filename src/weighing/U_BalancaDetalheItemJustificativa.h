#pragma once

#include "C_Form5.h"

#include <QLabel>
#include <QPlainTextEdit>

// "Justificativa Divergência": asks for the text that justifies a divergent item. Confirmed (vConfirma) only
// through Ok with a text of more than fifteen characters; any other way of closing is not a confirmation.
class TF_BalancaDetalheItemJustificativa : public TF_Single_Form5
{
    Q_OBJECT
public:
    explicit TF_BalancaDetalheItemJustificativa(QWidget *parent = nullptr);

    TSpeedButton *btnOk = nullptr;
    QAction *Ok1 = nullptr; // Ctrl+S
    QLabel *lblJustificativa = nullptr;
    QPlainTextEdit *edtJustificativa = nullptr;
    bool vConfirma = false;

    void FormShow(QObject *sender) override;
    void btnOkClick();
    void B_SairClick() override;

protected:
    void retranslateUi() override;
};
