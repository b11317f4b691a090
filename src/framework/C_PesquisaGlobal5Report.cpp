/*
 * Runs a modal search over a caller's statement and returns the chosen values as a list. Open
 * reads parametrosPesquisa, opens the plain statement once to learn its columns, fits the grid and
 * filter controls to them, and shows the form. FormShow, the search button and the two status
 * boxes all lead to pesquisa, which rebuilds the statement with the current filter and presses
 * B_OK by itself when one row is left. Open then reads the result from Query, which must stay open
 * until that is done. Query, m_ativo and parametrosPesquisa are the state shared by these steps.
 */
#include "C_PesquisaGlobal5Report.h"

#include "U_Clausulas.h"
#include "U_Guard.h"
#include "ui_C_PesquisaGlobal5Report.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>

// Does not own the form; QPointer turns null when the form is destroyed, so test it before use.
QPointer<TF_PesquisaGlobal5Report> F_PesquisaGlobal5Report;

TF_PesquisaGlobal5Report::TF_PesquisaGlobal5Report(QWidget *parent)
    : TForm(parent)
    , ui(std::make_unique<Ui::TF_PesquisaGlobal5Report>())
{
    setObjectName(QStringLiteral("F_PesquisaGlobal5Report"));
    m_strip = TToolBarStrip::create(this);
    rootLayout()->addWidget(m_strip.Panel_ToolBar);
    B_OK = m_strip.addButton(QStringLiteral("B_OK"), QStyle::SP_DialogOkButton);
    B_Cancela = m_strip.addButton(QStringLiteral("B_Cancela"), QStyle::SP_DialogCancelButton);
    B_Localiza = m_strip.addButton(QStringLiteral("B_Localiza"), QStyle::SP_FileDialogContentsView);

    ui->setupUi(criaAreaCliente());
    Panel1 = ui->Panel1;
    Word_Search = ui->Word_Search;
    ComboBox1 = ui->ComboBox1;
    ComboBox2 = ui->ComboBox2;
    PreencheOperadores(ComboBox2, Operadores());
    RadioMaiuscula = ui->RadioMaiuscula;
    RadioMinuscula = ui->RadioMinuscula;
    RadioIdentico = ui->RadioIdentico;
    chkAtivos = ui->chkAtivos;
    chkInativos = ui->chkInativos;
    pnlMultiplasSelecao = ui->pnlMultiplasSelecao;
    b_SelecionarTodos = ui->b_SelecionarTodos;
    b_DesmarcarTodos = ui->b_DesmarcarTodos;
    b_InverterSelecao = ui->b_InverterSelecao;
    grdPesquisa = ui->grdPesquisa;

    Query = new TQuery(QStringLiteral("Data_Base"), this);
    Query->setObjectName(QStringLiteral("Query"));
    // Ticking a row edits the SEL field of a query result, so edits are kept in the cache. The
    // three update statements contain only an SQL comment and therefore change no table.
    Query->setCachedUpdates(true);
    UpdQuery.InsertSQL << QStringLiteral("/* inserido para permitir inserir */");
    UpdQuery.ModifySQL << QStringLiteral("/* inserido para permitir alterar */");
    UpdQuery.DeleteSQL << QStringLiteral("/* inserido para permitir excluir */");
    Query->setUpdateObject(&UpdQuery);

    grdPesquisa->setEditing(true);
    grdColunSelecionado = grdPesquisa->CreateColumn(QStringLiteral("grdColunSelecionado"));
    grdColunSelecionado->setCheckBox(QStringLiteral("1"), QStringLiteral("0"));
    grdColunSelecionado->setWidth(30);
    // Nine columns are created once and bound to fields later by Open. Fields beyond the ninth get
    // no grid column, though they can still be picked in ComboBox1.
    for (int i = 1; i <= 9; ++i) {
        TGridColumn *c = grdPesquisa->CreateColumn(QStringLiteral("grdColun%1").arg(i));
        c->setEditing(false);
        grdColunas << c;
    }
    grdAtivo = grdPesquisa->CreateColumn(QStringLiteral("grdAtivo"));
    grdAtivo->setVisible(false);
    grdAtivo->setEditing(false);
    grdPesquisa->setDataSource(Query);
    // Inactive rows in red while the active filter is shown; the focused row white on dark blue.
    grdPesquisa->OnGetCellStyle = [this](QStyleOptionViewItem &option, const QModelIndex &index, TGridColumn *) {
        // RecNo counts from 1 and model rows from 0, so record 3 is row 2. The early return lets
        // the focus colours win over the red of an inactive row.
        if (index.row() == Query->RecNo() - 1) {
            option.palette.setColor(QPalette::Text, Qt::white);
            option.palette.setColor(QPalette::HighlightedText, Qt::white);
            option.palette.setColor(QPalette::Highlight, QColor(10, 36, 106));
            option.backgroundBrush = QColor(10, 36, 106);
            return;
        }
        if (m_ativo.isEmpty())
            return;
        // The flag is read by row from the query, so the colour works although grdAtivo is hidden.
        // Any value other than "1", null included, counts as inactive.
        const TField *f = Query->FindField(m_ativo);
        if (f && TField::variantToString(Query->cellValue(index.row(), f->Index())).trimmed() != QLatin1String("1"))
            option.palette.setColor(QPalette::Text, Qt::red);
    };

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Pesquisar1 = CriaItemMenu(this, PopupMenu1, QStringLiteral("Pesquisar1"), QKeySequence(Qt::Key_F3));
    CriaSeparador(this, PopupMenu1, QStringLiteral("N1"));
    OK1 = CriaItemMenu(this, PopupMenu1, QStringLiteral("OK1"));
    Cancela1 = CriaItemMenu(this, PopupMenu1, QStringLiteral("Cancela1"), QKeySequence(Qt::Key_Escape));
    setPopupMenu(PopupMenu1);

    // Both widgets are watched so that eventFilter can give Enter its own meaning in each of them.
    Word_Search->installEventFilter(this);
    grdPesquisa->installEventFilter(this);
    connectGuarded(B_OK, &QToolButton::clicked, this, [this] { B_OKClick(); });
    connectGuarded(B_Cancela, &QToolButton::clicked, this, [this] { B_CancelaClick(); });
    connectGuarded(B_Localiza, &QToolButton::clicked, this, [this] { B_LocalizaClick(); });
    connectGuarded(Pesquisar1, &QAction::triggered, this, [this] { B_Localiza->click(); });
    connectGuarded(OK1, &QAction::triggered, this, [this] { B_OK->click(); });
    connectGuarded(Cancela1, &QAction::triggered, this, [this] { B_Cancela->click(); });
    // The clicked signal is used because it fires only on user action; the setChecked calls in
    // FormShow therefore start no extra search.
    connectGuarded(chkAtivos, &QCheckBox::clicked, this, [this] { B_LocalizaClick(); });
    connectGuarded(chkInativos, &QCheckBox::clicked, this, [this] { B_LocalizaClick(); });
    connectGuarded(b_SelecionarTodos, &QToolButton::clicked, this, [this] { SelecionarTodos(); });
    connectGuarded(b_DesmarcarTodos, &QToolButton::clicked, this, [this] { DesmarcarTodos(); });
    connectGuarded(b_InverterSelecao, &QToolButton::clicked, this, [this] { InverterSelecao(); });
    connectGuarded(grdPesquisa, &TGridTableView::cellDblClick, this, [this] {
        // A double click chooses the row under the cursor, so in multiple selection it is ticked
        // first; otherwise Open, which collects ticked rows, would leave it out. Rows ticked
        // earlier stay in the result.
        if (parametrosPesquisa.utilizaMultiplasSelecao && Query->Active() && !Query->IsEmpty()) {
            Query->Edit();
            Query->FieldByName(QStringLiteral("SEL")).setAsString(QStringLiteral("1"));
            Query->Post();
        }
        B_OK->click();
    });
    resize(720, 440);
    // Comes last because it sets texts on the buttons, boxes and menu actions created above.
    TF_PesquisaGlobal5Report::retranslateUi();
}

TF_PesquisaGlobal5Report::~TF_PesquisaGlobal5Report() = default;

// Callers choose from this list by position, counting from 1: the default DefaultOperator of 3
// gives "Contendo". Keep the order when adding entries.
QStringList TF_PesquisaGlobal5Report::Operadores()
{
    return {QStringLiteral("Iniciado"),
            QStringLiteral("Finalizado"),
            QStringLiteral("Contendo"),
            QStringLiteral("="),
            QStringLiteral("<"),
            QStringLiteral("<="),
            QStringLiteral(">"),
            QStringLiteral(">="),
            QStringLiteral("<>")};
}

QString TF_PesquisaGlobal5Report::MensagemSituacao()
{
    return tr("Informe uma das situações, \"Ativo\" ou \"Inativo\" !");
}

void TF_PesquisaGlobal5Report::retranslateUi()
{
    setWindowTitle(tr("Pesquisa "));
    B_OK->setText(tr("&OK"));
    B_Cancela->setText(tr("&Cancela"));
    B_Localiza->setText(tr("&Localizar"));
    B_Localiza->setToolTip(tr("Localiza um registro"));
    RadioMaiuscula->setText(tr("&Maiúsculas"));
    RadioMinuscula->setText(tr("Mi&núsculas"));
    RadioIdentico->setText(tr("&Idêntico"));
    TraduzOperadores(ComboBox2);
    chkAtivos->setText(tr("Ativos"));
    chkInativos->setText(tr("Inativos"));
    b_SelecionarTodos->setText(tr("Selecionar Todos"));
    b_SelecionarTodos->setToolTip(tr("Selecionar Todos"));
    b_DesmarcarTodos->setText(tr("Desmarcar Todos"));
    b_DesmarcarTodos->setToolTip(tr("Desmarcar Todos"));
    b_InverterSelecao->setText(tr("Inverter Seleção"));
    b_InverterSelecao->setToolTip(tr("Inverter Seleção"));
    Pesquisar1->setText(tr("&Localizar"));
    OK1->setText(tr("OK"));
    Cancela1->setText(tr("Cancela"));
}

void TF_PesquisaGlobal5Report::resetaParametros()
{
    parametrosPesquisa = TParametrosPesquisa();
}

bool TF_PesquisaGlobal5Report::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == Word_Search) {
                // Guard wraps the search because an exception must not escape from a Qt event
                // handler.
                Guard([this] { B_LocalizaClick(); }, this);
                // The search may have confirmed a single row and closed the dialog, so the grid
                // takes the focus only if the form is still on screen.
                if (isVisible())
                    grdPesquisa->setFocus();
                return true;
            }
            if (watched == grdPesquisa) {
                // Going through OK1 makes Enter take the same path as the menu item and the
                // button.
                OK1->trigger();
                return true;
            }
        }
    }
    return TForm::eventFilter(watched, event);
}

// The caller's statement becomes the derived table T, so a condition added outside can name its
// output columns without touching the WHERE or ORDER BY inside. Each marker is a list entry of its
// own, which lets pesquisa insert lines between them.
QStringList TF_PesquisaGlobal5Report::instrucaoBase() const
{
    return {QStringLiteral("SELECT T.*  FROM ("),
            parametrosPesquisa.Sql,
            QStringLiteral(") T "),
            MarcadorWhere(),
            MarcadorOrderBy()};
}

// Returns null when the dialog is cancelled or anything throws, and an empty list when it is
// confirmed with no row to return. Callers must therefore test the pointer before the contents.
std::unique_ptr<QStringList> TF_PesquisaGlobal5Report::Open()
{
    std::unique_ptr<QStringList> result;
    try {
        // A reference, not a copy: p shows default values once resetaParametros has run, so every
        // use of it belongs before that call.
        const TParametrosPesquisa &p = parametrosPesquisa;
        m_ativo = p.nomeCampoAtivo.trimmed();
        if (m_ativo.isEmpty() && p.Sql.contains(QLatin1String("ATIVO"), Qt::CaseInsensitive))
            m_ativo = QStringLiteral("ATIVO");

        Query->Close();
        // This first run has no filter; it is needed for the field names that the grid and
        // ComboBox1 are built from. FormShow searches again with the filter.
        Query->SQL() = instrucaoBase();
        Query->Open();

        // Data columns in the order of the query's columns; the selection column has its own.
        const bool multiple = p.utilizaMultiplasSelecao;
        QStringList dataFields = Query->FieldNames();
        // SEL is dropped from the data columns only when it comes first, since it is shown in the
        // check box column. With SEL, CODE, NAME the first two data columns show CODE and NAME.
        if (multiple && !dataFields.isEmpty()
            && dataFields.first().compare(QLatin1String("SEL"), Qt::CaseInsensitive) == 0)
            dataFields.removeFirst();
        grdColunSelecionado->setFieldName(multiple ? QStringLiteral("SEL") : QString());
        grdColunSelecionado->setVisible(multiple);
        // With fewer than nine fields, value(i) gives an empty name and the spare columns are
        // hidden, which also clears bindings left by an earlier Open.
        for (int i = 0; i < grdColunas.size(); ++i) {
            TGridColumn *c = grdColunas.at(i);
            c->setFieldName(dataFields.value(i));
            c->setCaption(dataFields.value(i));
            c->setVisible(i < dataFields.size());
        }
        grdAtivo->setFieldName(m_ativo);
        grdAtivo->setVisible(false);
        grdPesquisa->setColumnAutoWidth(false);
        if (dataFields.size() > 3)
            grdPesquisa->ApplyBestFit();
        pnlMultiplasSelecao->setVisible(multiple);

        const bool searchMode = p.Style == pgWordSearch;
        Panel1->setVisible(searchMode);
        B_Localiza->setVisible(searchMode);
        Pesquisar1->setEnabled(searchMode);
        ComboBox1->clear();
        ComboBox1->addItems(Query->FieldNames());
        // Set before the removals below because DefaultField counts the query's columns, SEL
        // included. With SEL, CODE, NAME and DefaultField 2, index 1 is CODE, and it stays current
        // when SEL is removed and it moves to index 0.
        ComboBox1->setCurrentIndex(p.DefaultField.toInt() - 1);
        // Runs backwards so that removing an item does not shift the ones still to be checked.
        for (int i = ComboBox1->count() - 1; i >= 0; --i) {
            const QString name = ComboBox1->itemText(i);
            if ((!m_ativo.isEmpty() && name.compare(m_ativo, Qt::CaseInsensitive) == 0)
                || (multiple && name.compare(QLatin1String("SEL"), Qt::CaseInsensitive) == 0))
                ComboBox1->removeItem(i);
        }
        ComboBox2->setCurrentIndex(p.DefaultOperator.toInt() - 1);
        chkAtivos->setVisible(!m_ativo.isEmpty());
        chkInativos->setVisible(!m_ativo.isEmpty());

        if (ShowModal() == mrOk) {
            result = std::make_unique<QStringList>();
            const int resultField = p.ResultField.toInt();
            if (multiple) {
                // ResultField counts after "SEL".
                if (Query->RecordCount() == 1) {
                    // A single row is returned whatever its SEL holds, because pesquisa may have
                    // confirmed it before the user could tick it. Field counts from 0, so with SEL
                    // at 0 a ResultField of 1 is the column right after it.
                    result->append(Query->Field(resultField).AsString());
                } else {
                    const TField &sel = Query->FieldByName(QStringLiteral("SEL"));
                    // Reads the rows by index, so the cursor stays put and the values come in grid
                    // order.
                    for (int row = 0; row < Query->RecordCount(); ++row)
                        if (TField::variantToString(Query->cellValue(row, sel.Index())).trimmed() == QLatin1String("1"))
                            result->append(TField::variantToString(Query->cellValue(row, resultField)));
                }
            } else if (!Query->IsEmpty()) {
                // There is no SEL column here, so ResultField 1 is field 0.
                result->append(Query->Field(resultField - 1).AsString());
            }
        }
    } catch (...) {
        result.reset();
    }
    // Runs on success, cancel and error alike, so the next Open starts with a closed query and
    // default parameters.
    Query->Close();
    resetaParametros();
    return result;
}

void TF_PesquisaGlobal5Report::FormShow(QObject *sender)
{
    TForm::FormShow(sender);
    chkAtivos->setChecked(true);
    chkInativos->setChecked(false);
    // isVisibleTo asks whether the box would show once the form does; it is false when Open has
    // hidden Panel1, and then the grid takes the focus.
    if (Word_Search->isVisibleTo(this))
        Word_Search->setFocus();
    else
        grdPesquisa->setFocus();
    // Applies the initial "active only" filter; if it leaves one row, the dialog confirms itself
    // at once.
    pesquisa(true);
}

void TF_PesquisaGlobal5Report::FormClose(bool &canClose)
{
    TForm::FormClose(canClose);
}

void TF_PesquisaGlobal5Report::B_LocalizaClick()
{
    pesquisa(true);
}

void TF_PesquisaGlobal5Report::pesquisa(bool confirmaUnico)
{
    const bool ativos = chkAtivos->isChecked();
    const bool inativos = chkInativos->isChecked();
    // With both boxes clear no row could qualify, so the user is told and the previous result
    // stays in the grid.
    if (!m_ativo.isEmpty() && !ativos && !inativos) {
        MensagemInformacao(MensagemSituacao());
        return;
    }
    TBusyCursor busy;
    QStringList sql = instrucaoBase();
    const int whereLine = UltimaLinhaCom(sql, MarcadorWhere());
    QStringList condition;
    QString value;
    const TField *field = Query->FindField(ComboBox1->currentText());
    if (field && !Word_Search->text().trimmed().isEmpty()) {
        const TCaixa caixa = RadioMaiuscula->isChecked() ? TCaixa::Maiusculas
            : RadioMinuscula->isChecked()                ? TCaixa::Minusculas
                                                         : TCaixa::Identico;
        const TPredicado p = CondicaoPesquisa(*field, OperadorEscolhido(ComboBox2), Word_Search->text(), caixa);
        condition << p.condicao;
        value = p.valor;
    } else {
        // A neutral condition, so that the " AND " line below always has a WHERE to follow.
        condition << QStringLiteral("WHERE 1 = 1");
    }
    // Equal boxes need no condition, since both ticked means all rows. Only active ticked adds "
    // AND ATIVO = 1 " when that is the flag column.
    if (!m_ativo.isEmpty() && ativos != inativos)
        condition << QStringLiteral(" AND ") + m_ativo + (ativos ? QStringLiteral(" = 1 ") : QStringLiteral(" = 0 "));
    // The lines go right after the WHERE marker and before the ORDER BY marker: with the marker at
    // 3, the conditions land at 4 and 5.
    for (int i = 0; i < condition.size(); ++i)
        sql.insert(whereLine + 1 + i, condition.at(i));
    PesquisaRestaurando(*Query, [&] {
        Query->Close();
        // The new text must be set before the value is bound, because the parameter belongs to
        // that text. Without a typed value there is no parameter to bind.
        Query->SQL() = sql;
        if (!value.isNull())
            Query->ParamByName(ParametroPesquisa()).setAsString(value);
    });

    const int rows = Query->RecordCount();
    if (rows == 1 && confirmaUnico)
        B_OK->click();
    else if (rows >= 2)
        Query->First();
}

void TF_PesquisaGlobal5Report::B_OKClick()
{
    setModalResult(mrOk);
}

void TF_PesquisaGlobal5Report::B_CancelaClick()
{
    setModalResult(mrCancel);
}

// Walks the whole result and writes SEL on each row; does nothing on a closed or empty query.
void TF_PesquisaGlobal5Report::marca(int mode)
{
    if (!Query->Active() || Query->IsEmpty())
        return;
    const int rec = Query->RecNo();
    TField &sel = Query->FieldByName(QStringLiteral("SEL"));
    Query->DisableControls();
    try {
        Query->First();
        while (!Query->Eof()) {
            Query->Edit();
            // Inverting turns "1" into "0" and anything else, null included, into "1"; the other
            // modes ignore the old value.
            const bool on = mode < 0 ? sel.AsString().trimmed() != QLatin1String("1") : mode == 1;
            sel.setAsString(on ? QStringLiteral("1") : QStringLiteral("0"));
            Query->Post();
            Query->Next();
        }
        Query->setRecNo(rec);
    } catch (...) {
        // The controls must be enabled again before the exception goes on, or the grid would stay
        // frozen.
        Query->EnableControls();
        throw;
    }
    Query->EnableControls();
}

void TF_PesquisaGlobal5Report::SelecionarTodos()
{
    marca(1);
}

void TF_PesquisaGlobal5Report::DesmarcarTodos()
{
    marca(0);
}

void TF_PesquisaGlobal5Report::InverterSelecao()
{
    marca(-1);
}
