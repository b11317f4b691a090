/*
 * Lets the user enter rows of criteria and turns them into the WHERE section of another query's
 * statement. Filtro drives a run: it offers the field names of MTable, saves its parameter values,
 * shows the dialog and, after OK, has monta build the new statement and a test variant. QryTeste
 * opens the variant first, and MTable is closed and rewritten only when that succeeds. The rows
 * live in Q_Criterio, which stays open between runs of the same dialog, so earlier criteria are
 * offered again. The edit handlers keep the two value fields in step with the chosen operator.
 */
#include "C_FiltroGlobal2.h"

#include "C_EntryGrid5.h"
#include "SqlParams.h"
#include "U_Clausulas.h"
#include "U_DBControls.h"
#include "U_DBCtrlGrid.h"
#include "U_Guard.h"

#include <QEvent>
#include <QLabel>
#include <QRegularExpression>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

// A date typed as day/month/year; a two-digit year falls within fifty years of today.
bool lerData(const QString &text, QDateTime &out)
{
    // Anchored at both ends, so any text around the date, even a blank, makes it invalid.
    static const QRegularExpression re(QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{2}|\\d{4})$"));
    const QRegularExpressionMatch m = re.match(text);
    if (!m.hasMatch())
        return false;
    int year = m.captured(3).toInt();
    if (m.captured(3).size() == 2) {
        const int now = QDate::currentDate().year();
        // The year first joins the current century and then moves by a hundred if it lies too far
        // away. In 2025, 80 becomes 2080, which is past 2075, and so 1980, while 75 stays 2075.
        // The second branch serves the later half of a century: in 2060, 05 gives 2005, which is
        // not above 2010, and so becomes 2105.
        year += now / 100 * 100;
        if (year > now + 50)
            year -= 100;
        else if (year <= now - 50)
            year += 100;
    }
    // The groups are read day first. The pattern still lets 31/02/2024 through; the validity test
    // below is what refuses it.
    const QDate d(year, m.captured(2).toInt(), m.captured(1).toInt());
    if (!d.isValid())
        return false;
    // The value is the first moment of that day in local time, so a column that also holds a time
    // is compared with that moment.
    out = d.startOfDay();
    return true;
}

// Takes one surrounding pair of single quotes off an item of a DENTRO list, so 'A' and A give the
// same value. Blanks inside the quotes are kept, and the length test stops a lone quote from
// counting as both ends.
QString semAspasSimples(QString item)
{
    item = item.trimmed();
    if (item.size() >= 2 && item.startsWith(QLatin1Char('\'')) && item.endsWith(QLatin1Char('\'')))
        item = item.mid(1, item.size() - 2);
    return item;
}

} // namespace

// Result of monta: the statement to apply, its test variant and the values both need. The two
// statements share their parameter names, so the same binding routine in Filtro serves both.
struct TF_FiltroGlobal2::Montagem
{
    QStringList lines;
    QStringList testLines;
    // Names are stored without the leading colon, in the order the criteria were read.
    QList<QPair<QString, QVariant>> params;
};

TF_FiltroGlobal2::TF_FiltroGlobal2(QWidget *parent)
    : TForm(parent)
{
    setObjectName(QStringLiteral("F_FiltroGlobal2"));
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::MSWindowsFixedSizeDialogHint);

    m_strip = TToolBarStrip::create(this);
    rootLayout()->addWidget(m_strip.Panel_ToolBar);
    B_OK = m_strip.addButton(QStringLiteral("B_OK"), QStyle::SP_DialogOkButton);
    B_Cancela = m_strip.addButton(QStringLiteral("B_Cancela"), QStyle::SP_DialogCancelButton);
    QWidget *client = criaAreaCliente();
    auto *v = new QVBoxLayout(client);
    v->setContentsMargins(4, 4, 4, 4);

    Q_Criterio = new TQuery(QStringLiteral("Data_Base"), this);
    Q_Criterio->setObjectName(QStringLiteral("Q_Criterio"));
    Q_Criterio->SQL() = InstrucaoCriterios();
    Q_Criterio->setCachedUpdates(true);
    // The rows are meant to stay in the cache, so these statements hold just an SQL comment; they
    // give the update object some text for each kind of change.
    Upd_Criterio.InsertSQL << QStringLiteral("/* inserido para permitir inserir */");
    Upd_Criterio.ModifySQL << QStringLiteral("/* inserido para permitir alterar */");
    Upd_Criterio.DeleteSQL << QStringLiteral("/* inserido para permitir excluir */");
    Q_Criterio->setUpdateObject(&Upd_Criterio);
    Q_Criterio->OnNewRecord = [this](TQuery &) { novoCriterio(); };

    QryTeste = new TQuery(QStringLiteral("Data_Base"), this);
    QryTeste->setObjectName(QStringLiteral("QryTeste"));

    Panel2 = new QFrame(client);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    auto *header = new QGridLayout(Panel2);
    header->setContentsMargins(0, 0, 0, 0);
    Label1 = new QLabel(Panel2);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2 = new QLabel(Panel2);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label3 = new QLabel(Panel2);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label4 = new QLabel(Panel2);
    Label4->setObjectName(QStringLiteral("Label4"));
    DBNavigator1 = new TDBNavigator(Panel2, QStringLiteral("DBNavigator1"));
    DBNavigator1->setDataSource(Q_Criterio);
    header->addWidget(Label1, 0, 0, 1, 3);
    header->addWidget(DBNavigator1, 0, 3, 1, 1, Qt::AlignRight);
    header->addWidget(Label2, 1, 0);
    header->addWidget(Label3, 1, 1);
    header->addWidget(Label4, 1, 2);
    v->addWidget(Panel2);

    DBCtrlGrid1 = new TDBCtrlGrid(client, QStringLiteral("DBCtrlGrid1"));
    DBCtrlGrid1->setRowCount(8);
    QWidget *panel = DBCtrlGrid1->Panel();
    // The controls fill this width exactly, with gaps of 2: 2+50, 54+160, 216+110, 328+134 and
    // 464+134 end at 598, plus the last gap makes 600. Widening one control means moving those to
    // its right and this size too.
    panel->setFixedSize(600, 26);
    DBComboBox3 = new TDBComboBox(panel, QStringLiteral("DBComboBox3"));
    DBComboBox3->setGeometry(2, 2, 50, 22);
    // These texts are stored in the CONECTOR field and monta compares them literally, so they are
    // not translated.
    DBComboBox3->addItems({QStringLiteral("E"), QStringLiteral("OU")});
    DBComboBox3->setDataSource(Q_Criterio);
    DBComboBox3->setDataField(QStringLiteral("CONECTOR"));
    DBComboBox1 = new TDBComboBox(panel, QStringLiteral("DBComboBox1"));
    DBComboBox1->setGeometry(54, 2, 160, 22);
    DBComboBox1->setDataSource(Q_Criterio);
    DBComboBox1->setDataField(QStringLiteral("CAMPO"));
    DBComboBox2 = new TDBComboBox(panel, QStringLiteral("DBComboBox2"));
    DBComboBox2->setGeometry(216, 2, 110, 22);
    DBComboBox2->addItems(Operadores());
    DBComboBox2->setDataSource(Q_Criterio);
    DBComboBox2->setDataField(QStringLiteral("OPERADOR"));
    DBEdit1 = new TDBEdit(panel, QStringLiteral("DBEdit1"));
    DBEdit1->setGeometry(328, 2, 134, 22);
    DBEdit1->setMaxLength(40);
    DBEdit1->setDataSource(Q_Criterio);
    DBEdit1->setDataField(QStringLiteral("VALOR1"));
    DBEdit2 = new TDBEdit(panel, QStringLiteral("DBEdit2"));
    DBEdit2->setGeometry(464, 2, 134, 22);
    DBEdit2->setMaxLength(40);
    DBEdit2->setDataSource(Q_Criterio);
    DBEdit2->setDataField(QStringLiteral("VALOR2"));
    DBCtrlGrid1->setDataSource(Q_Criterio);
    // the whole row inside the window
    DBCtrlGrid1->setMinimumWidth(panel->width() + 2 * DBCtrlGrid1->frameWidth()
                                 + DBCtrlGrid1->verticalScrollBar()->sizeHint().width());
    v->addWidget(DBCtrlGrid1, 1);
    setTabOrder(DBComboBox3, DBComboBox1);
    setTabOrder(DBComboBox1, DBComboBox2);
    setTabOrder(DBComboBox2, DBEdit1);
    setTabOrder(DBEdit1, DBEdit2);

    // The edits are watched for mouse and focus events because whether they accept typing depends
    // on the operator at that moment.
    DBEdit1->installEventFilter(this);
    DBEdit2->installEventFilter(this);
    connectGuarded(DBComboBox2, &TDBComboBox::changed, this, [this] { DBComboBox2Change(); });
    connectGuarded(B_OK, &QToolButton::clicked, this, [this] { B_OK1Click(); });
    connectGuarded(B_Cancela, &QToolButton::clicked, this, [this] { B_Cancela1Click(); });

    TF_FiltroGlobal2::retranslateUi();
}

TF_FiltroGlobal2::~TF_FiltroGlobal2() = default;

// The texts are data as well as captions: they are stored in the criteria and compared literally
// by monta and the edit handlers, so they must not be translated. A new operator also needs its
// own branch or an entry in the comparison table of monta; without it the condition would be built
// with no SQL operator.
QStringList TF_FiltroGlobal2::Operadores()
{
    return {QStringLiteral("CONTENDO"),
            QStringLiteral("DENTRO"),
            QStringLiteral("DIFERENTE"),
            QStringLiteral("ENTRE"),
            QStringLiteral("FINALIZADO"),
            QStringLiteral("IGUAL"),
            QStringLiteral("INICIADO"),
            QStringLiteral("MAIOR"),
            QStringLiteral("MAIOR IGUAL"),
            QStringLiteral("MENOR"),
            QStringLiteral("MENOR IGUAL"),
            QStringLiteral("NULO")};
}

QString TF_FiltroGlobal2::MensagemDataInvalida()
{
    return tr("Data Inválida!") + QStringLiteral("\n\r") + tr("Formato válido : DD/MM/AAAA");
}

QString TF_FiltroGlobal2::MensagemErroCriterio()
{
    return tr("Erro no Critério de Seleção!");
}

void TF_FiltroGlobal2::retranslateUi()
{
    setWindowTitle(tr("Filtro"));
    Label1->setText(tr("Critério de Seleção"));
    Label2->setText(tr("Campo"));
    Label3->setText(tr("Operador"));
    Label4->setText(tr("Valor"));
    B_OK->setText(tr("&OK"));
    B_Cancela->setText(tr("&Cancela"));
}

// Reads the operator from the current criteria row, not from the combo box. It gives empty text
// while the table is closed, which the callers treat as an operator other than NULO and ENTRE.
QString TF_FiltroGlobal2::operadorAtual() const
{
    const TField *f = Q_Criterio->Active() ? Q_Criterio->FindField(QStringLiteral("OPERADOR")) : nullptr;
    return f ? f->AsString().trimmed() : QString();
}

// Fills a row as it is created, so that a criterion needs no more than a value to be usable. The
// field name is preset only while the field box has no selection.
void TF_FiltroGlobal2::novoCriterio()
{
    Q_Criterio->FieldByName(QStringLiteral("CONECTOR")).setAsString(QStringLiteral("E"));
    Q_Criterio->FieldByName(QStringLiteral("OPERADOR")).setAsString(QStringLiteral("IGUAL"));
    if (DBComboBox1->currentIndex() < 0)
        Q_Criterio->FieldByName(QStringLiteral("CAMPO")).setAsString(CampoDefault);
}

// Drops the values the new operator does not use, so they don't linger in the row: NULO takes
// none, ENTRE takes both, and the rest take only the first.
void TF_FiltroGlobal2::DBComboBox2Change()
{
    const QString op = operadorAtual();
    if (op == QLatin1String("NULO")) {
        Q_Criterio->FieldByName(QStringLiteral("VALOR1")).Clear();
        Q_Criterio->FieldByName(QStringLiteral("VALOR2")).Clear();
    } else if (op != QLatin1String("ENTRE")) {
        Q_Criterio->FieldByName(QStringLiteral("VALOR2")).Clear();
    }
}

// Locks the first value for NULO alone. The state is set again on each mouse press, since the
// operator may have changed since the last one.
void TF_FiltroGlobal2::DBEdit1Click()
{
    const bool blocked = operadorAtual() == QLatin1String("NULO");
    DBEdit1->setReadOnly(blocked);
    DBEdit1->setCursor(blocked ? Qt::ForbiddenCursor : Qt::IBeamCursor);
}

// Opens the second value for ENTRE alone, the one operator whose condition in monta reads it.
void TF_FiltroGlobal2::DBEdit2Click()
{
    const bool open = operadorAtual() == QLatin1String("ENTRE");
    DBEdit2->setReadOnly(!open);
    DBEdit2->setCursor(open ? Qt::IBeamCursor : Qt::ForbiddenCursor);
}

// Sets the edit's state before the edit itself handles the event, then passes the event on, so the
// click still places the cursor. The second edit is also checked on focus, which covers reaching
// it with the Tab key. Guard wraps the handlers because an exception must not escape from a Qt
// event handler.
bool TF_FiltroGlobal2::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type t = event->type();
    if (watched == DBEdit1 && t == QEvent::MouseButtonPress)
        Guard([this] { DBEdit1Click(); }, this);
    else if (watched == DBEdit2
             && (t == QEvent::MouseButtonPress || t == QEvent::MouseButtonDblClick || t == QEvent::FocusIn))
        Guard([this] { DBEdit2Click(); }, this);
    return TForm::eventFilter(watched, event);
}

void TF_FiltroGlobal2::B_OK1Click()
{
    // Text still being typed has to reach its field before the row is completed, and monta reads
    // the rows only after that. If either step throws, the modal result is not set and the dialog
    // stays open.
    FinalizaEdicao(focusWidget());
    Q_Criterio->CheckBrowseMode();
    setModalResult(mrOk);
}

// Leaves the criteria as they stand; Filtro returns without touching the main query on any result
// other than mrOk.
void TF_FiltroGlobal2::B_Cancela1Click()
{
    setModalResult(mrCancel);
}

// Rebuilds the statement from its unfiltered base, so filters replace one another instead of
// piling up. It reads MTable's fields but changes nothing in it, so a false return or an abort
// leaves the main query as it was.
bool TF_FiltroGlobal2::monta(TQuery &MTable, const QStringList &statement, Montagem &out)
{
    // Split: the ORDER BY section is set aside, the previous filter dropped.
    QStringList base = statement;
    int whereLine = UltimaLinhaCom(base, MarcadorWhere());
    int orderLine = UltimaLinhaCom(base, MarcadorOrderBy());
    // A marker on the very first line counts as absent, since cutting there would leave no
    // statement at all.
    if (whereLine == 0)
        whereLine = -1;
    if (orderLine == 0)
        orderLine = -1;
    QStringList orderSection;
    if (orderLine > 0) {
        orderSection = base.mid(orderLine);
        base.erase(base.begin() + orderLine, base.end());
    }
    // The size is tested again because the base may just have been shortened to before this line.
    if (whereLine > 0 && whereLine < base.size())
        base.erase(base.begin() + whereLine, base.end());

    // Names of the criteria's parameters, apart from the base statement's own (an earlier filter's are gone).
    const QStringList own = parseParamNames((base + orderSection).join(QLatin1Char('\n')));
    QString prefix = QStringLiteral("FILTRO_");
    auto clashes = [&own](const QString &p) {
        for (const QString &n : own)
            if (n.startsWith(p, Qt::CaseInsensitive))
                return true;
        return false;
    };
    // Lengthens the prefix until no parameter of the base begins with it. A base with FILTRO_1
    // leads to FILTRO__, and the first criterion is then named FILTRO__1.
    while (clashes(prefix))
        prefix += QLatin1Char('_');
    // Records a value under the next free number, counted from 1, and returns the placeholder for
    // the statement text. What the user typed thus stays out of the SQL itself.
    auto bind = [&](const QVariant &value) {
        const QString name = prefix + QString::number(out.params.size() + 1);
        out.params.append({name, value});
        return QLatin1Char(':') + name;
    };

    QStringList conditions;
    // The cursor may be on any row when the dialog closes, so the walk starts over from the first.
    Q_Criterio->First();
    int row = 0;
    while (!Q_Criterio->Eof()) {
        const QString conector = Q_Criterio->FieldByName(QStringLiteral("CONECTOR")).AsString().trimmed();
        const QString campo = Q_Criterio->FieldByName(QStringLiteral("CAMPO")).AsString().trimmed();
        const QString operador = Q_Criterio->FieldByName(QStringLiteral("OPERADOR")).AsString().trimmed();
        const QString valor1 = Q_Criterio->FieldByName(QStringLiteral("VALOR1")).AsString();
        const QString valor2 = Q_Criterio->FieldByName(QStringLiteral("VALOR2")).AsString();
        // The row has been copied into local strings, so the cursor can move on before they are
        // used.
        Q_Criterio->Next();

        // One row with an unknown field or operator refuses the whole filter; skipping it would
        // show more or other records than the user asked for.
        const TField *field = MTable.FindField(campo);
        if (!field || !Operadores().contains(operador))
            return false;
        const bool isDate = field->DataType() == ftDateTime;
        const bool isText = field->DataType() == ftString || field->DataType() == ftMemo;
        // A typed value as the field's type takes it; a bad date abandons the filter.
        auto value = [&](const QString &text) -> QVariant {
            if (isDate) {
                QDateTime d;
                if (!lerData(text, d)) {
                    MensagemErro(MensagemDataInvalida());
                    Abort();
                }
                return d;
            }
            return text;
        };

        // The name comes from the query's own field, not from the criteria text, so only an
        // existing column name gets into the statement.
        QString column = NomeEntreAspas(field->FieldName());
        QString condition;
        const QString v1 = valor1.trimmed();
        if (operador == QLatin1String("NULO")) {
            condition = QStringLiteral("IS NULL");
        } else if (operador == QLatin1String("DENTRO")) {
            QStringList marks;
            // Each item gets its own parameter: 'A', B becomes IN (:FILTRO_1, :FILTRO_2) with the
            // values A and B.
            for (const QString &item : valor1.split(QLatin1Char(',')))
                marks << bind(value(semAspasSimples(item)));
            condition = QStringLiteral("IN (") + marks.join(QStringLiteral(", ")) + QLatin1Char(')');
        } else if (operador == QLatin1String("ENTRE")) {
            const QString a = bind(value(v1));
            const QString b = bind(value(valor2.trimmed()));
            condition = QStringLiteral("BETWEEN ") + a + QStringLiteral(" AND ") + b;
        } else if (operador == QLatin1String("CONTENDO") || operador == QLatin1String("INICIADO")
                   || operador == QLatin1String("FINALIZADO")) {
            const QString pattern = operador == QLatin1String("CONTENDO") ? QLatin1Char('%') + v1 + QLatin1Char('%')
                : operador == QLatin1String("INICIADO")                   ? v1 + QLatin1Char('%')
                                                                          : QLatin1Char('%') + v1;
            const QVariant bound = value(pattern);
            // LIKE works on text, so a column of another type is compared through its text form.
            if (!isText)
                column = QStringLiteral("CAST(") + column + QStringLiteral(" AS text)");
            condition = QStringLiteral("LIKE ") + bind(bound);
        } else {
            static const QHash<QString, QString> comparisons {{QStringLiteral("DIFERENTE"), QStringLiteral("<>")},
                                                              {QStringLiteral("IGUAL"), QStringLiteral("=")},
                                                              {QStringLiteral("MAIOR"), QStringLiteral(">")},
                                                              {QStringLiteral("MAIOR IGUAL"), QStringLiteral(">=")},
                                                              {QStringLiteral("MENOR"), QStringLiteral("<")},
                                                              {QStringLiteral("MENOR IGUAL"), QStringLiteral("<=")}};
            // Only the six operators of the table get here: the others have branches above, and
            // unknown ones were refused at the start of the row.
            condition = comparisons.value(operador) + QLatin1Char(' ') + bind(value(v1));
        }
        // The first row's connector is ignored, as nothing precedes it; later ones are OR for OU
        // and AND for the rest. No parentheses are added, so AND binds tighter: A, OU B, E C reads
        // as A OR (B AND C).
        const QString connector = row == 0    ? QString()
            : conector == QLatin1String("OU") ? QStringLiteral("OR")
                                              : QStringLiteral("AND");
        conditions << connector + QStringLiteral("  ") + column + QLatin1Char(' ') + condition;
        ++row;
    }

    out.lines = base;
    // The marker is written along with the filter so that the next run can find and drop it. With
    // no criteria neither is added, and confirming an empty table therefore removes the earlier
    // filter.
    if (!conditions.isEmpty())
        out.lines << MarcadorWhere() << QStringLiteral("WHERE ") << conditions;
    out.testLines = out.lines;
    // The test condition goes before the ORDER BY section, where it keeps the statement valid.
    out.testLines << (conditions.isEmpty() ? QStringLiteral("WHERE 1 = 0") : QStringLiteral("AND 1 = 0"));
    out.testLines << orderSection;
    out.lines << orderSection;
    return true;
}

void TF_FiltroGlobal2::Filtro(TQuery &MTable)
{
    QStringList fields;
    for (int i = 0; i < MTable.FieldCount(); ++i)
        fields << MTable.Field(i).FieldName();
    DBComboBox1->clear();
    DBComboBox1->addItems(fields);
    // Empty when the main query has no fields.
    CampoDefault = fields.value(0);

    // The values are saved by position, matching ownNames, because they must be set again after
    // the statement has been replaced.
    const QStringList ownNames = MTable.ParamNames();
    ParametersValues.clear();
    for (const QString &n : ownNames)
        ParametersValues << MTable.ParamByName(n).Value();
    // Empties the saved values on every way out, including the early returns and an abort inside
    // monta.
    struct ClearSaved
    {
        QList<QVariant> &values;
        ~ClearSaved() { values.clear(); }
    } clearSaved {ParametersValues};

    const QStringList statement = MTable.SQL();
    if (!Q_Criterio->Active())
        Q_Criterio->Open();
    Q_Criterio->First();
    OK = false;

    if (ShowModal() != mrOk)
        return;

    Montagem m;
    if (!monta(MTable, statement, m)) {
        MensagemErro(MensagemErroCriterio());
        return;
    }

    // The saved values of the parameters the new statement still has, then the criteria's.
    const QStringList newNames = parseParamNames(m.lines.join(QLatin1Char('\n')));
    // The order matters: ownNames may still hold FILTRO_1 from the previous filter, and the new
    // statement may use that name again. Its old value is set first and then overwritten by the
    // new criterion's.
    auto bind = [&](TQuery &q) {
        for (int i = 0; i < ownNames.size(); ++i)
            if (newNames.contains(ownNames.at(i), Qt::CaseInsensitive))
                q.ParamByName(ownNames.at(i)).setValue(ParametersValues.value(i));
        for (const auto &p : std::as_const(m.params))
            q.ParamByName(p.first).setValue(p.second);
    };
    bool passed = false;
    try {
        // The test query is reused, so the parameters of an earlier test are cleared before the
        // new statement is set.
        QryTeste->Close();
        QryTeste->ClearParams();
        QryTeste->SQL() = m.testLines;
        bind(*QryTeste);
        QryTeste->Open();
        passed = true;
    } catch (const std::exception &) {
        // A statement the database refuses, or a value it cannot take, is reported as a criteria
        // error instead of reaching the main query.
        passed = false;
    }
    QryTeste->Close();

    if (!passed) {
        MensagemErro(MensagemErroCriterio());
        return;
    }
    TBusyCursor busy;
    MTable.Close();
    MTable.SQL() = m.lines;
    bind(MTable);
    MTable.Open();
    // Reached only once the main query has reopened; every earlier exit after the dialog opens
    // leaves OK false.
    OK = true;
}
