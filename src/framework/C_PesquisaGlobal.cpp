/*
 * Lets the user pick one row of a query and returns a field of it. Open shows the dialog, FormShow
 * runs the query, and the search button runs it again with the typed text bound to the WordSearch
 * parameter. A title click rewrites the ORDER BY of the statement and reopens it. The caller sets
 * up Query, WordSearch and ResultField before calling Open, which closes the query again at the
 * end.
 */
#include "C_PesquisaGlobal.h"

#include "U_Clausulas.h"
#include "U_DBGrid.h"
#include "U_Guard.h"
#include "U_Rotinas.h"

#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

QPointer<TF_PesquisaGlobal> F_PesquisaGlobal;

TF_PesquisaGlobal::TF_PesquisaGlobal(QWidget *parent)
    : TPesquisaDialogo(Variante {{}, QStringLiteral("B_Pesquisa"), false, false}, parent)
{
    setObjectName(QStringLiteral("F_PesquisaGlobal"));
    // Counted from 1, so this returns the first column.
    ResultField = 1;
    // While this is true, the statement must have a parameter named WordSearch, since showing the
    // dialog binds it.
    WordSearch = true;
    // The panel searches by the statement's own condition in one of three modes, not by column.
    for (QWidget *w :
         std::initializer_list<QWidget *> {ComboBox1, ComboBox2, RadioMaiuscula, RadioMinuscula, RadioIdentico})
        w->hide();
    // The cast is unchecked: the base's panel has to be laid out by a QHBoxLayout.
    auto *h = static_cast<QHBoxLayout *>(Panel1->layout());
    Label1 = new QLabel(Panel1);
    Label1->setObjectName(QStringLiteral("Label1"));
    rbConteudo = new QRadioButton(Panel1);
    rbConteudo->setObjectName(QStringLiteral("rbConteudo"));
    rbConteudo->setChecked(true);
    rbIniciado = new QRadioButton(Panel1);
    rbIniciado->setObjectName(QStringLiteral("rbIniciado"));
    rbFinalizado = new QRadioButton(Panel1);
    rbFinalizado->setObjectName(QStringLiteral("rbFinalizado"));
    // apart from the hidden case options of the same panel
    auto *modos = new QButtonGroup(Panel1);
    for (QRadioButton *rb : {rbConteudo, rbIniciado, rbFinalizado})
        modos->addButton(rb);
    // the search button sits at the end of the panel, as text
    B_Pesquisa = B_Localiza;
    B_Pesquisa->setIcon(QIcon());
    B_Pesquisa->setToolButtonStyle(Qt::ToolButtonTextOnly);
    h->addWidget(Label1);
    h->addWidget(rbConteudo);
    h->addWidget(rbIniciado);
    h->addWidget(rbFinalizado);
    h->addWidget(B_Pesquisa);
    TF_PesquisaGlobal::retranslateUi();
}

QString TF_PesquisaGlobal::MensagemErroFiltro()
{
    return tr("Erro no filtro!");
}

void TF_PesquisaGlobal::retranslateUi()
{
    // The base goes first because B_Pesquisa is its own B_Localiza button; the texts set
    // afterwards are the ones that stay.
    TPesquisaDialogo::retranslateUi();
    B_Pesquisa->setText(tr("&Pesquisar"));
    Pesquisar1->setText(tr("&Pesquisar"));
    Localizar1->setText(tr("&Localizar"));
    Label1->setText(tr("Modo de Pesquisa:"));
    rbConteudo->setText(tr("Conteúdo"));
    rbConteudo->setToolTip(tr("Considera o conteúdo do campo para executar a pesquisa"));
    rbIniciado->setText(tr("Iniciado por"));
    rbIniciado->setToolTip(tr("Considera o início do campo para executar a pesquisa"));
    rbFinalizado->setText(tr("Finalizado por"));
    rbFinalizado->setToolTip(tr("Considera o final do campo para executar a pesquisa"));
}

// Builds the LIKE pattern from the trimmed, upper-cased text and the chosen mode: abc gives %ABC%,
// ABC% or %ABC. An empty box leaves only percent signs, so nothing is narrowed down.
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
    // Without a word search the statement has no text to bind, so both the panel and the menu item
    // that would bind it are put out of reach.
    Panel1->setVisible(WordSearch);
    Pesquisar1->setEnabled(WordSearch);
    // Closes the query on every return. The chosen row is copied into Results before that happens.
    struct CloseQuery
    {
        TQuery *q;
        ~CloseQuery() { q->Close(); }
    } closeQuery {Query};
    if (ShowModal() != mrOk)
        return QVariant();
    if (!Query->Active() || Query->IsEmpty())
        return QVariant();
    // Refilled only on a confirmed choice, so after a cancel the returned empty value is what
    // counts, not Results.
    Results.clear();
    for (int i = 0; i < Query->FieldCount(); ++i)
        Results << Query->Field(i).Value();
    // A ResultField outside the columns gives an empty value instead of an error.
    return Results.value(ResultField - 1);
}

void TF_PesquisaGlobal::FormShow(QObject *sender)
{
    TPesquisaDialogo::FormShow(sender);
    // Cleared before the binding below, so each showing starts from the unfiltered list.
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

// The query is closed first so that reopening it runs the statement with the new value.
void TF_PesquisaGlobal::B_PesquisaClick()
{
    TBusyCursor busy;
    Query->Close();
    bindWordSearch();
    Query->Open();
}

// Both button names refer to the same button, so the inherited handler leads to the panel's
// search.
void TF_PesquisaGlobal::B_LocalizaClick()
{
    B_PesquisaClick();
}

void TF_PesquisaGlobal::ordenaPorTitulo(const QString &fieldName)
{
    DBGrid1TitleClick(fieldName);
}

// Sorts by the clicked column, switching between ascending and descending, by cutting the
// statement text apart and joining it again. The previous statement is kept to fall back on.
void TF_PesquisaGlobal::DBGrid1TitleClick(const QString &fieldName)
{
    TBusyCursor busy;
    const QStringList previous = Query->SQL();
    const QString text = previous.join(QLatin1Char('\n'));
    const QString lower = text.toLower();
    const int wherePos = lower.indexOf(QLatin1String("where"));
    const int orderPos = lower.indexOf(QLatin1String("order by"));
    int cut = text.size();
    // The cut falls at the first clause found. In "select A from T where A = 1 order by A" the
    // WHERE is at 16 and the ORDER BY at 28, so 16 characters are kept and the condition is the 12
    // from there on, less its trailing blank.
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
    // The 8 skips the words "order by" themselves, leaving the column and its direction.
    const QString oldOrder = orderPos >= 0 ? text.mid(orderPos + 8).trimmed() : QString();
    const QString quoted = NomeEntreAspas(fieldName);
    QString order;
    // The direction is remembered only in the statement, through the exact text written here;
    // changing it in one place breaks the toggle. A descending or different order goes to
    // ascending, and a bare order by the same quoted column is removed.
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
        // The database refused the rewritten statement, so the previous one is put back and
        // opened, and the list stays usable.
        MensagemErro(MensagemErroFiltro());
        Query->Close();
        Query->SQL() = previous;
        Query->Open();
    }
}
