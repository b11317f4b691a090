/*
 * Builds a fixed-size window with a toolbar strip above a client area and a placeholder title. The
 * strip's frames are also kept as members, so derived screens can reach them directly.
 */
#include "C_Global_Form5.h"

#include <QVBoxLayout>

TF_Global_Form5::TF_Global_Form5(QWidget *parent)
    : TForm(parent)
{
    setObjectName(QStringLiteral("F_Global_Form5"));
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint, true);
    m_strip = TToolBarStrip::create(this);
    Panel_ToolBar = m_strip.Panel_ToolBar;
    Bevel_Panel = m_strip.Bevel_Panel;
    Panel_TopToolBar = m_strip.Panel_TopToolBar;
    ToolBar1 = m_strip.ToolBar1;
    Panel_Separator_1 = m_strip.Panel_Separator_1;
    rootLayout()->addWidget(Panel_ToolBar);
    criaAreaCliente();
    TF_Global_Form5::retranslateUi();
}

void TF_Global_Form5::retranslateUi()
{
    setWindowTitle(tr("<Inserir um Título>"));
}
