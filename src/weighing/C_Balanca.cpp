/*
 * Builds the widgets of the weighing list in code: a filter row, a two-page tab widget and a
 * footer row, stacked from top to bottom in the client area supplied by the base grid form. The
 * constructor gives the controls their object names but leaves the captions out, then calls
 * retranslateUi, which writes the texts. No signals are connected and no data is loaded here, and
 * both tab pages start empty.
 */
#include "C_Balanca.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

// Every widget is created with a parent, so Qt's object tree deletes it and the member pointers
// own nothing. The captions come last because retranslateUi dereferences the labels, the panel's
// layout and the tab widget.
TCF_Balanca::TCF_Balanca(QWidget *parent)
    : TF_EntryGrid5(parent)
{
    setObjectName(QStringLiteral("CF_Balanca"));
    QWidget *area = ClientArea();
    auto *col = new QVBoxLayout(area);
    col->setContentsMargins(4, 4, 4, 4);

    Panel1 = new QFrame(area);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto *f = new QHBoxLayout(Panel1);
    Label1 = new QLabel(Panel1);
    Label1->setObjectName(QStringLiteral("Label1"));
    DBLookupComboBox1 = new TDBLookupComboBox(Panel1, QStringLiteral("DBLookupComboBox1"));
    DBLookupComboBox1->setMinimumWidth(230);
    Label2 = new QLabel(Panel1);
    Label2->setObjectName(QStringLiteral("Label2"));
    DBLookupComboBox2 = new TDBLookupComboBox(Panel1, QStringLiteral("DBLookupComboBox2"));
    DBLookupComboBox2->setMinimumWidth(200);
    Label3 = new QLabel(Panel1);
    Label3->setObjectName(QStringLiteral("Label3"));
    AdrockDateTimeEdit1 = new QDateEdit(Panel1);
    AdrockDateTimeEdit1->setObjectName(QStringLiteral("AdrockDateTimeEdit1"));
    AdrockDateTimeEdit2 = new QDateEdit(Panel1);
    AdrockDateTimeEdit2->setObjectName(QStringLiteral("AdrockDateTimeEdit2"));
    for (QDateEdit *d : {AdrockDateTimeEdit1, AdrockDateTimeEdit2}) {
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        d->setCalendarPopup(true);
    }
    LabelPlaca = new QLabel(Panel1);
    LabelPlaca->setObjectName(QStringLiteral("LabelPlaca"));
    edtPlaca = new QLineEdit(Panel1);
    edtPlaca->setObjectName(QStringLiteral("edtPlaca"));
    // Ten characters are accepted, while the width below is measured for the eight of the sample
    // plate, so longer input scrolls inside the box.
    edtPlaca->setMaxLength(10);
    // a plate of wide letters and the clear button
    edtPlaca->setFixedWidth(edtPlaca->fontMetrics().horizontalAdvance(QStringLiteral("WWW-0W00")) + 40);
    edtPlaca->setClearButtonEnabled(true);
    CheckBox3 = new QCheckBox(Panel1);
    CheckBox3->setObjectName(QStringLiteral("CheckBox3"));
    f->addWidget(Label1);
    f->addWidget(DBLookupComboBox1);
    f->addWidget(Label2);
    f->addWidget(DBLookupComboBox2);
    f->addWidget(Label3);
    f->addWidget(AdrockDateTimeEdit1);
    f->addWidget(AdrockDateTimeEdit2);
    f->addWidget(LabelPlaca);
    f->addWidget(edtPlaca);
    f->addWidget(CheckBox3);
    f->addStretch(1);
    col->addWidget(Panel1);

    PageControl1 = new QTabWidget(area);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    TabPendentes = new QWidget(PageControl1);
    TabPendentes->setObjectName(QStringLiteral("TabPendentes"));
    TabFechadas = new QWidget(PageControl1);
    TabFechadas->setObjectName(QStringLiteral("TabFechadas"));
    // Pages get index 0 and 1 in the order they are added, and retranslateUi titles them by that
    // index, so swapping these two lines would swap the titles.
    PageControl1->addTab(TabPendentes, QString());
    PageControl1->addTab(TabFechadas, QString());
    // Only the tab widget has a stretch factor, so it takes the extra height and the two rows keep
    // theirs.
    col->addWidget(PageControl1, 1);

    PanelRodape = new QFrame(area);
    PanelRodape->setObjectName(QStringLiteral("PanelRodape"));
    auto *rod = new QHBoxLayout(PanelRodape);
    rod->setContentsMargins(0, 0, 0, 0);
    SpeedButton11 = new TSpeedButton(PanelRodape, QStringLiteral("SpeedButton11"));
    SpeedButton11->setIcon(IconePadrao(this, QStyle::SP_FileDialogInfoView));
    SpeedButton11->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    rod->addWidget(SpeedButton11);
    rod->addStretch(1);
    col->addWidget(PanelRodape);

    // Named with its class because a virtual call made during construction does not reach an
    // override in a derived class; such a class has to set its own texts after this constructor.
    TCF_Balanca::retranslateUi();
}

void TCF_Balanca::retranslateUi()
{
    TF_EntryGrid5::retranslateUi();
    setWindowTitle(tr("Balança"));
    Label1->setText(tr("Empresa"));
    Label2->setText(tr("Categoria"));
    Label3->setText(tr("Data"));
    LabelPlaca->setText(tr("Placa"));
    edtPlaca->setToolTip(tr("Mostra nesta aba só as pesagens da placa digitada"));
    CheckBox3->setText(tr("Cabeçalho"));
    // the row takes the new texts' widths at once
    Panel1->layout()->invalidate();
    Panel1->layout()->activate();
    PageControl1->setTabText(0, tr("Pendentes"));
    PageControl1->setTabText(1, tr("Fechadas"));
    SpeedButton11->setText(tr("Imprimir &Ticket"));
    SpeedButton11->setToolTip(tr("Imprimir Ticket da Pesagem"));
}
