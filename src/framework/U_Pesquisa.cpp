/*
 * Runs a modal search dialog over a caller's SELECT and returns one field of the row chosen. abre
 * wraps the statement as a subquery followed by marker lines for WHERE and ORDER BY; the search
 * and the title sort look for these markers and replace only their own part, so a filter and a
 * sort order can be combined. CondicaoPesquisa and Predicado turn the search panel's choices into
 * a condition with a bound value, and PesquisaRestaurando brings the former statement back when
 * the new one fails. Searching and sorting edit the text that abre sets up, so abre has to come
 * first.
 */
#include "U_Pesquisa.h"

#include "U_Clausulas.h"
#include "U_DBGrid.h"
#include "U_Guard.h"
#include "U_Rotinas.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QVBoxLayout>

TPredicado Predicado(const QString &operador, const QString &valor)
{
    // Only the ends are trimmed: "Contendo" with " ana " gives "LIKE :VALOR_PESQUISA" and the
    // value "%ana%".
    const QString v = valor.trimmed();
    const QString mark = QLatin1Char(':') + ParametroPesquisa();
    if (operador == QLatin1String("Contendo"))
        return {QStringLiteral("LIKE ") + mark, QLatin1Char('%') + v + QLatin1Char('%')};
    if (operador == QLatin1String("Iniciado"))
        return {QStringLiteral("LIKE ") + mark, v + QLatin1Char('%')};
    if (operador == QLatin1String("Finalizado"))
        return {QStringLiteral("LIKE ") + mark, QLatin1Char('%') + v};
    static const QStringList comparisons {QStringLiteral("="),
                                          QStringLiteral("<"),
                                          QStringLiteral("<="),
                                          QStringLiteral(">"),
                                          QStringLiteral(">="),
                                          QStringLiteral("<>")};
    // The operator becomes part of the SQL text, so only signs from this fixed list pass; anything
    // else, a translated operator name included, raises below.
    if (comparisons.contains(operador))
        return {operador + QLatin1Char(' ') + mark, v};
    throw Exception(QStringLiteral("Operador de pesquisa desconhecido: %1").arg(operador));
}

QString LowerAscii(const QString &s)
{
    QString out = s;
    // Upper and lower case ASCII letters are 32 apart, as in A (65) and a (97); accented letters
    // stay as they are.
    for (QChar &c : out)
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = QChar(c.unicode() + 32);
    return out;
}

void PreencheOperadores(QComboBox *combo, const QStringList &operadores)
{
    combo->clear();
    // Text and data both start as the operator, so the signs are complete already and only the
    // named operators get a translated text.
    for (const QString &operador : operadores)
        combo->addItem(operador, operador);
    TraduzOperadores(combo);
}

void TraduzOperadores(QComboBox *combo)
{
    // the signs read the same in every language
    static const char *const nomes[] = {QT_TRANSLATE_NOOP("TPesquisaDialogo", "Contendo"),
                                        QT_TRANSLATE_NOOP("TPesquisaDialogo", "Iniciado"),
                                        QT_TRANSLATE_NOOP("TPesquisaDialogo", "Finalizado")};
    for (int i = 0; i < combo->count(); ++i) {
        // The comparison uses the data and not the text shown, which may already be in another
        // language from an earlier call.
        const QString operador = combo->itemData(i).toString();
        for (const char *nome : nomes)
            if (operador == QLatin1String(nome))
                combo->setItemText(i, QCoreApplication::translate("TPesquisaDialogo", nome));
    }
}

QString OperadorEscolhido(const QComboBox *combo)
{
    return combo->currentData().toString();
}

TPredicado CondicaoPesquisa(const TField &field, const QString &operador, const QString &texto, TCaixa caixa)
{
    // Matters only for TCaixa::Identico: the other two options wrap the column in UPPER or LOWER
    // and need it as text with any operator.
    const bool like = operador == QLatin1String("Contendo") || operador == QLatin1String("Iniciado")
        || operador == QLatin1String("Finalizado");
    const QString column = NomeEntreAspas(field.FieldName());
    // Text form of the column. A date of 5 March 2024, 14:30 reads "05/03/2024 14:30:00", so
    // "Iniciado" with "05/03" finds that day in every year.
    QString asText = column;
    if (field.DataType() == ftDateTime)
        asText = QStringLiteral("to_char(") + column + QStringLiteral(", 'DD/MM/YYYY HH24:MI:SS')");
    else if (field.DataType() != ftString && field.DataType() != ftMemo)
        asText = QStringLiteral("CAST(") + column + QStringLiteral(" AS text)");
    QString value = texto;
    QString expression;
    // Column and value must get the same case treatment or they would not match: with Maiusculas,
    // "Iniciado" and "ana" the line is WHERE UPPER(column) LIKE :VALOR_PESQUISA and the value
    // "ANA%". Only Identico with a comparison sign leaves the column in its own type.
    switch (caixa) {
    case TCaixa::Maiusculas:
        expression = QStringLiteral("UPPER(") + asText + QLatin1Char(')');
        value = UpperAscii(value);
        break;
    case TCaixa::Minusculas:
        expression = QStringLiteral("LOWER(") + asText + QLatin1Char(')');
        value = LowerAscii(value);
        break;
    case TCaixa::Identico:
        expression = like ? asText : column;
        break;
    }
    TPredicado p = Predicado(operador, value);
    p.condicao = QStringLiteral("WHERE ") + expression + QLatin1Char(' ') + p.condicao;
    return p;
}

void PesquisaRestaurando(TQuery &query, const std::function<void()> &prepara)
{
    // A copy, since prepara edits the query's own list in place. The value is saved along with it,
    // if the statement already has the search parameter, because the old condition cannot run
    // again without it.
    const QStringList anterior = query.SQL();
    const bool tinhaValor = query.ParamNames().contains(ParametroPesquisa(), Qt::CaseInsensitive);
    const QVariant valorAnterior = tinhaValor ? query.ParamByName(ParametroPesquisa()).Value() : QVariant();
    try {
        prepara();
        query.Close();
        query.Open();
    } catch (...) {
        query.Close();
        // The old text goes back before the value, as the parameter belongs to that text.
        query.SQL() = anterior;
        if (tinhaValor)
            query.ParamByName(ParametroPesquisa()).setValue(valorAnterior);
        try {
            query.Open();
        } catch (...) {
            // the error of the search is the one to report
        }
        // The inner handler has ended by now, so this rethrows the search's own exception and not
        // one from the reopening.
        throw;
    }
}

TPesquisaDialogo::TPesquisaDialogo(const Variante &variante, QWidget *parent)
    : TForm(parent)
    , m_variante(variante)
{
    m_strip = TToolBarStrip::create(this);
    rootLayout()->addWidget(m_strip.Panel_ToolBar);
    B_OK = m_strip.addButton(QStringLiteral("B_OK"), QStyle::SP_DialogOkButton);
    B_Cancela = m_strip.addButton(QStringLiteral("B_Cancela"), QStyle::SP_DialogCancelButton);
    B_Localiza = m_strip.addButton(variante.botaoPesquisa, QStyle::SP_FileDialogContentsView);
    B_Tabela = m_strip.addButton(QStringLiteral("B_Tabela"), QStyle::SP_FileDialogDetailedView);
    B_Tabela->hide();

    QWidget *client = criaAreaCliente();
    auto *v = new QVBoxLayout(client);
    v->setContentsMargins(2, 2, 2, 2);
    Panel1 = new QFrame(client);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto *h = new QHBoxLayout(Panel1);
    h->setContentsMargins(2, 2, 2, 2);
    Word_Search = new QLineEdit(Panel1);
    Word_Search->setObjectName(QStringLiteral("Word_Search"));
    ComboBox1 = new QComboBox(Panel1);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox2 = new QComboBox(Panel1);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    PreencheOperadores(ComboBox2, variante.operadores);
    RadioMaiuscula = new QRadioButton(Panel1);
    RadioMaiuscula->setObjectName(QStringLiteral("RadioMaiuscula"));
    RadioMaiuscula->setChecked(true);
    RadioMinuscula = new QRadioButton(Panel1);
    RadioMinuscula->setObjectName(QStringLiteral("RadioMinuscula"));
    RadioIdentico = new QRadioButton(Panel1);
    RadioIdentico->setObjectName(QStringLiteral("RadioIdentico"));
    h->addWidget(Word_Search, 2);
    h->addWidget(ComboBox1, 1);
    h->addWidget(ComboBox2);
    h->addWidget(RadioMaiuscula);
    h->addWidget(RadioMinuscula);
    h->addWidget(RadioIdentico);
    v->addWidget(Panel1);

    Query = new TQuery(QStringLiteral("Data_Base"), this);
    Query->setObjectName(QStringLiteral("Query"));
    // The callback captures this, so the destructor has to take it off again.
    Query->AfterOpen = [this](TQuery &) { QueryAfterOpen(); };

    DBGrid1 = new TDBGrid(client, QStringLiteral("DBGrid1"));
    DBGrid1->setReadOnly(true);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setDataSource(Query);
    // columns as wide as their values, the column choice as wide as the longest name
    connect(DBGrid1->model(), &QAbstractItemModel::modelReset, DBGrid1, &QTableView::resizeColumnsToContents);
    ComboBox1->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    v->addWidget(DBGrid1, 1);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Pesquisar1 = CriaItemMenu(this, PopupMenu1, QStringLiteral("Pesquisar1"), QKeySequence(Qt::Key_F3));
    N1 = CriaSeparador(this, PopupMenu1, QStringLiteral("N1"));
    OK1 = CriaItemMenu(this, PopupMenu1, QStringLiteral("OK1"));
    Cancela1 = CriaItemMenu(this, PopupMenu1, QStringLiteral("Cancela1"), QKeySequence(Qt::Key_Escape));
    setPopupMenu(PopupMenu1);
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBGrid1, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        PopupMenu1->popup(DBGrid1->viewport()->mapToGlobal(pos));
    });
    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    Localizar1 = CriaItemMenu(this, PopupMenu2, QStringLiteral("Localizar1"));
    Word_Search->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Word_Search, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        PopupMenu2->popup(Word_Search->mapToGlobal(pos));
    });

    // Enter in the search field and in the grid is handled in eventFilter.
    Word_Search->installEventFilter(this);
    DBGrid1->installEventFilter(this);
    connectGuarded(B_OK, &QToolButton::clicked, this, [this] { B_OKClick(); });
    connectGuarded(B_Cancela, &QToolButton::clicked, this, [this] { B_CancelaClick(); });
    // B_LocalizaClick is virtual, so a derived dialog's override runs here too; the same holds for
    // ordenaPorTitulo below.
    connectGuarded(B_Localiza, &QToolButton::clicked, this, [this] { B_LocalizaClick(); });
    // The menu items click the buttons instead of calling the handlers: Qt ignores click() on a
    // disabled button, so a search blocked there is blocked for F3 as well.
    connectGuarded(Pesquisar1, &QAction::triggered, this, [this] { B_Localiza->click(); });
    connectGuarded(OK1, &QAction::triggered, this, [this] { B_OK->click(); });
    connectGuarded(Cancela1, &QAction::triggered, this, [this] { B_Cancela->click(); });
    connectGuarded(Localizar1, &QAction::triggered, this, [this] { Localizar1Click(); });
    connectGuarded(Word_Search, &QLineEdit::textChanged, this, [this] { Word_SearchChange(); });
    connectGuarded(DBGrid1, &TDBGrid::dblClick, this, [this] { DBGrid1DblClick(); });
    connectGuarded(DBGrid1, &TDBGrid::titleClick, this, [this](const TColumn &c) { ordenaPorTitulo(c.FieldName); });
    resize(640, 420);
}

TPesquisaDialogo::~TPesquisaDialogo()
{
    // Query is a child object, destroyed only after this body has run; without this its callback
    // could still reach a dialog that is half gone.
    Query->AfterOpen = nullptr;
}

void TPesquisaDialogo::retranslateUi()
{
    setWindowTitle(tr("Pesquisa "));
    B_OK->setText(tr("&OK"));
    B_Cancela->setText(tr("&Cancela"));
    B_Tabela->setText(tr("&Tabela"));
    RadioMaiuscula->setText(tr("&Maiúsculas"));
    RadioMinuscula->setText(tr("Mi&núsculas"));
    RadioIdentico->setText(tr("&Idêntico"));
    OK1->setText(tr("OK"));
    Cancela1->setText(tr("Cancela"));
    TraduzOperadores(ComboBox2);
}

bool TPesquisaDialogo::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Qt::Key_Enter is the key of the numeric keypad. Returning true consumes the key, so the
        // field or the grid does not process it a second time.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == Word_Search) {
                Localizar1->trigger();
                return true;
            }
            if (watched == DBGrid1) {
                OK1->trigger();
                return true;
            }
        }
    }
    return TForm::eventFilter(watched, event);
}

// Field and operator positions count from 1: a defaultField of 2 preselects the second column. The
// result is an invalid QVariant when the dialog is not confirmed, the grid is empty or resultField
// is outside the statement's columns.
QVariant TPesquisaDialogo::abre(const QString &sql,
                                int resultField,
                                int defaultField,
                                int defaultOperator,
                                pgStyle style,
                                const QString &orderField,
                                bool withOrder)
{
    Query->Close();
    // Wrapping the statement lets a WHERE follow it whatever clauses it has itself, and conditions
    // name its output columns. Each piece is a list entry of its own, so the markers can be found
    // and replaced as whole lines.
    Query->SQL().clear();
    // PostgreSQL wants a name for the wrapped statement.
    Query->SQL() << QStringLiteral("SELECT * FROM (") << sql << QStringLiteral(") PESQUISA") << MarcadorWhere()
                 << MarcadorOrderBy();
    // Stands after the ORDER BY marker, so that a click on a column title replaces it.
    if (withOrder && !orderField.trimmed().isEmpty())
        Query->SQL() << QStringLiteral("ORDER BY ") + NomeEntreAspas(orderField.trimmed());
    // Closes the query on every way out, exceptions included. The returned value is read before
    // the destructor runs.
    struct CloseQuery
    {
        TQuery *q;
        ~CloseQuery() { q->Close(); }
    } closeQuery {Query};
    Query->Open();

    m_searchMode = style == pgWordSearch;
    B_Localiza->setVisible(m_searchMode);
    Panel1->setVisible(m_searchMode);
    Pesquisar1->setEnabled(m_searchMode);
    if (m_searchMode) {
        ComboBox1->clear();
        ComboBox1->addItems(Query->FieldNames());
        // Chosen before ROWID is removed, because the caller's position counts that column too.
        ComboBox1->setCurrentIndex(defaultField - 1);
        if (m_variante.escondeRowid) {
            // Runs backwards so that a removal does not shift the items still to be checked.
            for (int i = ComboBox1->count() - 1; i >= 0; --i)
                if (ComboBox1->itemText(i).compare(QLatin1String("ROWID"), Qt::CaseInsensitive) == 0)
                    ComboBox1->removeItem(i);
        }
        ComboBox1->setMinimumWidth(ComboBox1->sizeHint().width());
        ComboBox2->setCurrentIndex(defaultOperator - 1);
    }
    // Brings the button in line with text left from an earlier call, for which no textChanged
    // signal comes.
    Word_SearchChange();

    if (ShowModal() != mrOk)
        return QVariant();
    if (resultField < 1 || resultField > Query->FieldCount() || Query->IsEmpty())
        return QVariant();
    return Query->Field(resultField - 1).Value();
}

void TPesquisaDialogo::FormShow(QObject *sender)
{
    TForm::FormShow(sender);
    if (m_searchMode && Word_Search->isEnabled()) {
        Word_Search->setFocus();
        // With the old text selected, typing replaces it at once.
        Word_Search->selectAll();
    } else {
        DBGrid1->setFocus();
    }
}

void TPesquisaDialogo::QueryAfterOpen()
{
    if (!m_variante.escondeRowid)
        return;
    // Grid columns and query fields share the same index. This runs after every opening, so the
    // column is hidden again after a search or a sort.
    for (int i = 0; i < Query->FieldCount(); ++i)
        if (Query->Field(i).FieldName().compare(QLatin1String("ROWID"), Qt::CaseInsensitive) == 0)
            DBGrid1->setColumnHidden(i, true);
}

void TPesquisaDialogo::Word_SearchChange()
{
    // Applies only to the button of that name; with another one, such as B_Pesquisa, the button
    // stays enabled and an empty text can be searched.
    if (B_Localiza->objectName() == QLatin1String("B_Localiza"))
        B_Localiza->setEnabled(!Word_Search->text().isEmpty());
}

void TPesquisaDialogo::B_OKClick()
{
    setModalResult(mrOk);
}

void TPesquisaDialogo::B_CancelaClick()
{
    setModalResult(mrCancel);
}

void TPesquisaDialogo::DBGrid1DblClick()
{
    B_OK->click();
}

void TPesquisaDialogo::Localizar1Click()
{
    B_LocalizaClick();
    // A search with a single row may have confirmed and closed the dialog already, and then the
    // focus is left alone.
    if (isVisible())
        DBGrid1->setFocus();
}

void TPesquisaDialogo::B_LocalizaClick()
{
    // The field is needed for its type, which decides how the condition treats the column. With no
    // matching field nothing is searched.
    const TField *field = Query->FindField(ComboBox1->currentText());
    if (!field)
        return;
    TBusyCursor busy;
    const TCaixa caixa = RadioMaiuscula->isChecked() ? TCaixa::Maiusculas
        : RadioMinuscula->isChecked()                ? TCaixa::Minusculas
                                                     : TCaixa::Identico;
    // Built before the statement is touched, so an unknown operator raises with the query
    // unchanged.
    const TPredicado p = CondicaoPesquisa(*field, OperadorEscolhido(ComboBox2), Word_Search->text(), caixa);
    PesquisaRestaurando(*Query, [&] {
        QStringList &sql = Query->SQL();
        int whereLine = UltimaLinhaCom(sql, MarcadorWhere());
        const int orderLine = UltimaLinhaCom(sql, MarcadorOrderBy());
        if (whereLine < 0) {
            // Without a WHERE marker the condition goes before the order, or at the end when there
            // is none.
            whereLine = orderLine < 0 ? int(sql.size()) : orderLine;
        } else {
            const int end = orderLine > whereLine ? orderLine : int(sql.size());
            sql.erase(sql.begin() + whereLine, sql.begin() + end);
        }
        sql.insert(whereLine, MarcadorWhere());
        sql.insert(whereLine + 1, p.condicao);
        Query->ParamByName(ParametroPesquisa()).setAsString(p.valor);
    });

    // One row is accepted right away where the variant asks for it, two or more put the cursor on
    // the first, and none leaves the dialog open with an empty grid.
    const int rows = Query->RecordCount();
    if (rows == 1 && m_variante.confirmaUnico)
        B_OK->click();
    else if (rows >= 2)
        Query->First();
}

void TPesquisaDialogo::ordenaPorTitulo(const QString &fieldName)
{
    TBusyCursor busy;
    QStringList &sql = Query->SQL();
    // Everything from the marker on is the old order, so a second title replaces the first; a
    // search condition stands before the marker and stays in force.
    const int orderLine = UltimaLinhaCom(sql, MarcadorOrderBy());
    if (orderLine >= 0)
        sql.erase(sql.begin() + orderLine, sql.end());
    sql << MarcadorOrderBy() << QStringLiteral("ORDER BY ") + NomeEntreAspas(fieldName);
    Query->Close();
    Query->Open();
}
