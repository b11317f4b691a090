/*
 * Adds closing to the plain toolbar window: the toolbar button, the menu item and the Esc key all
 * end in B_SairClick, which a derived screen can override. The constructor builds the controls
 * first and sets their texts last.
 */
#include "C_Form5.h"

#include "U_Guard.h"

#include <QAction>
#include <QMenu>

TF_Single_Form5::TF_Single_Form5(QWidget *parent)
    : TF_Global_Form5(parent)
{
    setObjectName(QStringLiteral("F_Single_Form5"));
    // The base constructor fixed the window size; this makes it resizable again.
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint, false);
    setWindowFlag(Qt::WindowMinimizeButtonHint, true);
    setKeyPreview(true);

    B_Sair = m_strip.addButton(QStringLiteral("B_Sair"), QStyle::SP_DialogCloseButton);
    PopupMenu3 = new QMenu(this);
    PopupMenu3->setObjectName(QStringLiteral("PopupMenu3"));
    Sair1 = CriaItemMenu(this, PopupMenu3, QStringLiteral("Sair1"), QKeySequence(Qt::Key_Escape));
    setPopupMenu(PopupMenu3);

    connectGuarded(B_Sair, &QToolButton::clicked, this, [this] { B_SairClick(); });
    connectGuarded(Sair1, &QAction::triggered, this, [this] { Sair1Click(); });
    TF_Single_Form5::retranslateUi();
}

void TF_Single_Form5::retranslateUi()
{
    TF_Global_Form5::retranslateUi();
    B_Sair->setText(tr("&Sair"));
    B_Sair->setToolTip(DicaComAtalho(tr("Fechar a tela"), Sair1));
    Sair1->setText(tr("&Sair"));
}

void TF_Single_Form5::B_SairClick()
{
    Close();
}

void TF_Single_Form5::Sair1Click()
{
    // Goes through the button, so a disabled button also stops the menu item and Esc.
    B_Sair->click();
}

bool TF_Single_Form5::FormKeyPress(QKeyEvent *event)
{
    return RegraTeclaEnter(event, true);
}
