/*
 * Collects one text and lets the form close as confirmed once that text is long enough. The
 * toolbar button and the menu action share one handler, which sets vConfirma before closing, while
 * leaving through Sair clears it. vConfirma is the outcome left for whoever opened the form.
 */
#include "U_BalancaDetalheItemJustificativa.h"

#include "U_Guard.h"
#include "U_Mensagem.h"

#include <QVBoxLayout>

TF_BalancaDetalheItemJustificativa::TF_BalancaDetalheItemJustificativa(QWidget *parent)
    : TF_Single_Form5(parent)
{
    setObjectName(QStringLiteral("F_BalancaDetalheItemJustificativa"));
    btnOk = m_strip.addButton(QStringLiteral("btnOk"), QStyle::SP_DialogOkButton);
    QWidget *area = ClientArea();
    auto *v = new QVBoxLayout(area);
    lblJustificativa = new QLabel(area);
    lblJustificativa->setObjectName(QStringLiteral("lblJustificativa"));
    edtJustificativa = new QPlainTextEdit(area);
    edtJustificativa->setObjectName(QStringLiteral("edtJustificativa"));
    lblJustificativa->setBuddy(edtJustificativa);
    v->addWidget(lblJustificativa);
    v->addWidget(edtJustificativa, 1);
    connectGuarded(btnOk, &QToolButton::clicked, this, [this] { btnOkClick(); });
    Ok1 = CriaItemMenu(this, PopupMenu3, QStringLiteral("Ok1"), QKeySequence(Qt::CTRL | Qt::Key_S));
    connectGuarded(Ok1, &QAction::triggered, this, [this] { btnOkClick(); });
    resize(460, 240);
    // The captions need btnOk and Ok1 to exist, since the button's hint is built from the action's
    // shortcut.
    TF_BalancaDetalheItemJustificativa::retranslateUi();
}

void TF_BalancaDetalheItemJustificativa::retranslateUi()
{
    TF_Single_Form5::retranslateUi();
    setWindowTitle(tr("Justificativa Divergência"));
    btnOk->setText(tr("&Ok"));
    btnOk->setToolTip(DicaComAtalho(tr("Confirma e Fecha"), Ok1));
    Ok1->setText(tr("&Ok"));
    lblJustificativa->setText(tr("Justificativa"));
}

void TF_BalancaDetalheItemJustificativa::FormShow(QObject *sender)
{
    TF_Single_Form5::FormShow(sender);
    // Ok at the toolbar's left edge, Sair right after it
    if (auto *h = qobject_cast<QHBoxLayout *>(ToolBar1->layout())) {
        // Both buttons leave the row first, so that positions 0 and 1 are counted without them.
        h->removeWidget(btnOk);
        h->removeWidget(B_Sair);
        h->insertWidget(0, btnOk);
        h->insertWidget(1, B_Sair);
    }
    edtJustificativa->setFocus();
}

void TF_BalancaDetalheItemJustificativa::btnOkClick()
{
    // Surrounding blanks do not count: 15 characters after trimming are refused, 16 pass. A
    // refusal keeps the form open with its text.
    if (edtJustificativa->toPlainText().trimmed().size() <= 15) {
        vConfirma = false;
        MensagemAdvertencia(tr("É necessário informar uma justificativa maior que quinze caracteres!"));
        return;
    }
    vConfirma = true;
    Close();
}

void TF_BalancaDetalheItemJustificativa::B_SairClick()
{
    // Cleared before the inherited exit runs, so the outcome is settled when the form closes.
    vConfirma = false;
    TF_Single_Form5::B_SairClick();
}
