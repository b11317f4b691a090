#pragma once

#include "C_Global_Form5.h"

class QAction;
class QMenu;

// A simple screen: a close button, Esc to close and the Enter key moving between controls.
class TF_Single_Form5 : public TF_Global_Form5
{
    Q_OBJECT
public:
    explicit TF_Single_Form5(QWidget *parent = nullptr);

    TSpeedButton *B_Sair = nullptr;
    QMenu *PopupMenu3 = nullptr;
    QAction *Sair1 = nullptr;

    virtual void B_SairClick();
    void Sair1Click();
    bool FormKeyPress(QKeyEvent *event) override;

protected:
    void retranslateUi() override;
};
