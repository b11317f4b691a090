#include "C_PesquisaGlobal.h"

#include "U_Clausulas.h"
#include "U_DBGrid.h"
#include "U_Guard.h"
#include "U_Rotinas.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

QPointer<TF_PesquisaGlobal> F_PesquisaGlobal;

TF_PesquisaGlobal::TF_PesquisaGlobal(QWidget *parent)
    : TForm(parent)
{
    setObjectName(QStringLiteral("F_PesquisaGlobal"));
    m_strip = TToolBarStrip::create(this);
    rootLayout()->addWidget(m_strip.Panel_ToolBar);
    B_OK = m_strip.addButton(QStringLiteral("B_OK"), QStyle::SP_DialogOkButton);
    B_Cancela = m_strip.addButton(QStringLiteral("B_Cancela"), QStyle::SP_DialogCancelButton);

    QWidget *client = criaAreaCliente();
    auto *v = new QVBoxLayout(client);
    v->setContentsMargins(2, 2, 2, 2);
    Panel1 = new QFrame(client);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto *h = new QHBoxLayout(Panel1);
    h->setContentsMargins(2, 2, 2, 2);
    Word_Search = new QLineEdit(Panel1);
    Word_Search->setObjectName(QStringLiteral("Word_Search"));
    Label1 = new QLabel(Panel1);
    Label1->setObjectName(QStringLiteral("Label1"));
    rbConteudo = new QRadioButton(Panel1);
    rbConteudo->setObjectName(QStringLiteral("rbConteudo"));
    rbConteudo->setChecked(true);
    rbIniciado = new QRadioButton(Panel1);
    rbIniciado->setObjectName(QStringLiteral("rbIniciado"));
    rbFinalizado = new QRadioButton(Panel1);
    rbFinalizado->setObjectName(QStringLiteral("rbFinalizado"));
    B_Pesquisa = new TSpeedButton(Panel1, QStringLiteral("B_Pesquisa"));
    B_Pesquisa->setToolButtonStyle(Qt::ToolButtonTextOnly);
    h->addWidget(Word_Search, 2);
    h->addWidget(Label1);
    h->addWidget(rbConteudo);
    h->addWidget(rbIniciado);
    h->addWidget(rbFinalizado);
    h->addWidget(B_Pesquisa);
    v->addWidget(Panel1);

    Query = new TQuery(QStringLiteral("Data_Base"), this);
    Query->setObjectName(QStringLiteral("Query"));
    DBGrid1 = new TDBGrid(client, QStringLiteral("DBGrid1"));
    DBGrid1->setReadOnly(true);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setDataSource(Query);
    // columns as wide as their values
    connect(DBGrid1->model(), &QAbstractItemModel::modelReset, DBGrid1, &QTableView::resizeColumnsToContents);
    v->addWidget(DBGrid1, 1);

    auto *esc = new QAction(this);
    esc->setShortcut(QKeySequence(Qt::Key_Escape));
    addAction(esc);
    Word_Search->installEventFilter(this);
    DBGrid1->installEventFilter(this);
    connectGuarded(esc, &QAction::triggered, this, [this] { B_Cancela->click(); });
    connectGuarded(B_OK, &QToolButton::clicked, this, [this] { B_OKClick(); });
    connectGuarded(B_Cancela, &QToolButton::clicked, this, [this] { B_CancelaClick(); });
    connectGuarded(B_Pesquisa, &QToolButton::clicked, this, [this] { B_PesquisaClick(); });
    connectGuarded(DBGrid1, &TDBGrid::dblClick, this, [this] { B_OK->click(); });
    connectGuarded(DBGrid1, &TDBGrid::titleClick, this, [this](const TColumn &c) { DBGrid1TitleClick(c.FieldName); });
    resize(640, 420);
    TF_PesquisaGlobal::retranslateUi();
}

QString TF_PesquisaGlobal::MensagemErroFiltro()
{
    return tr("Erro no filtro!");
}

void TF_PesquisaGlobal::retranslateUi()
{
    setWindowTitle(tr("Pesquisa "));
    B_OK->setText(tr("&OK"));
    B_Cancela->setText(tr("&Cancela"));
    B_Pesquisa->setText(tr("&Pesquisar"));
    Label1->setText(tr("Modo de Pesquisa:"));
    rbConteudo->setText(tr("Conteúdo"));
    rbConteudo->setToolTip(tr("Considera o conteúdo do campo para executar a pesquisa"));
    rbIniciado->setText(tr("Iniciado por"));
    rbIniciado->setToolTip(tr("Considera o início do campo para executar a pesquisa"));
    rbFinalizado->setText(tr("Finalizado por"));
    rbFinalizado->setToolTip(tr("Considera o final do campo para executar a pesquisa"));
}

bool TF_PesquisaGlobal::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == Word_Search) {
                B_Pesquisa->click();
                DBGrid1->setFocus();
                return true;
            }
            if (watched == DBGrid1) {
                B_OK->click();
                return true;
            }
        }
    }
    return TForm::eventFilter(watched, event);
}

void TF_PesquisaGlobal::bindWordSearch()
{
    const QString text = UpperAscii(Word_Search->text().trimmed());
    const QString value = rbIniciado->isChecked() ? text + QLatin1Char('%')
        : rbFinalizado->isChecked()               ? QLatin1Char('%') + text
                                                  : QLatin1Char('%') + text + QLatin1Char('%');
    Query->ParamByName(QStringLiteral("WordSearch")).setAsString(value);
}

QVariant TF_PesquisaGlobal::Open()
{
    Panel1->setVisible(WordSearch);
    struct CloseQuery
    {
        TQuery *q;
        ~CloseQuery() { q->Close(); }
    } closeQuery {Query};
    if (ShowModal() != mrOk)
        return QVariant();
    if (!Query->Active() || Query->IsEmpty())
        return QVariant();
    Results.clear();
    for (int i = 0; i < Query->FieldCount(); ++i)
        Results << Query->Field(i).Value();
    return Results.value(ResultField - 1);
}

void TF_PesquisaGlobal::FormShow(QObject *sender)
{
    TForm::FormShow(sender);
    Word_Search->clear();
    TBusyCursor busy;
    Query->Close();
    if (WordSearch)
        bindWordSearch();
    Query->Open();
    if (WordSearch)
        Word_Search->setFocus();
    else
        DBGrid1->setFocus();
}

void TF_PesquisaGlobal::B_PesquisaClick()
{
    TBusyCursor busy;
    Query->Close();
    bindWordSearch();
    Query->Open();
}

void TF_PesquisaGlobal::B_OKClick()
{
    setModalResult(mrOk);
}

void TF_PesquisaGlobal::B_CancelaClick()
{
    setModalResult(mrCancel);
}

void TF_PesquisaGlobal::DBGrid1TitleClick(const QString &fieldName)
{
    TBusyCursor busy;
    const QStringList previous = Query->SQL();
    const QString text = previous.join(QLatin1Char('\n'));
    const QString lower = text.toLower();
    const int wherePos = lower.indexOf(QLatin1String("where"));
    const int orderPos = lower.indexOf(QLatin1String("order by"));
    int cut = text.size();
    if (wherePos >= 0)
        cut = wherePos;
    if (orderPos >= 0 && orderPos < cut)
        cut = orderPos;
    QString condition;
    if (wherePos >= 0 && (orderPos < 0 || wherePos < orderPos))
        condition = text.mid(wherePos, (orderPos > wherePos ? orderPos : text.size()) - wherePos);
    // Trailing blanks would pile up click after click.
    while (!condition.isEmpty() && condition.back().isSpace())
        condition.chop(1);
    const QString oldOrder = orderPos >= 0 ? text.mid(orderPos + 8).trimmed() : QString();
    const QString quoted = NomeEntreAspas(fieldName);
    QString order;
    if (oldOrder == quoted + QStringLiteral(" ASC /* ORDER ASC */"))
        order = QStringLiteral(" order by ") + quoted + QStringLiteral(" DESC /* ORDER DESC */");
    else if (oldOrder != quoted)
        order = QStringLiteral(" order by ") + quoted + QStringLiteral(" ASC /* ORDER ASC */");
    const QString rewritten = text.left(cut) + condition + order;
    Query->Close();
    Query->SQL() = rewritten.split(QLatin1Char('\n'));
    try {
        Query->Open();
    } catch (const std::exception &) {
        MensagemErro(MensagemErroFiltro());
        Query->Close();
        Query->SQL() = previous;
        Query->Open();
    }
}
