#pragma once

#include "U_Form.h"

// The root look of the module's screens: the white toolbar strip at the top of a window. No behaviour.
class TF_Global_Form5 : public TForm
{
    Q_OBJECT
public:
    explicit TF_Global_Form5(QWidget *parent = nullptr);

    QFrame *Panel_ToolBar = nullptr;
    QFrame *Bevel_Panel = nullptr;
    QFrame *Panel_TopToolBar = nullptr;
    QFrame *ToolBar1 = nullptr;
    QFrame *Panel_Separator_1 = nullptr;

protected:
    void retranslateUi() override;
    TToolBarStrip m_strip;
};
