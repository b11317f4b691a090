/*
 * Builds the inconsistency report and the screen that lists the same rows. One query feeds both:
 * the grid shows it, and the report reads it through DataSet when it prints. The screen's
 * constructor opens the query and connects the report's before-print callback, which copies
 * company and period into the header at each print. MostraInconsistenciasContabeis creates the
 * screen and shows it if there are rows, and RegistraTelaInconsistencias hands that function over
 * to be called later.
 */
#include "U_ProcessarContabilizacaoInconsistencia.h"

#include "Formats.h"
#include "TQuery.h"
#include "U_Erro.h"
#include "U_GridView.h"
#include "U_Guard.h"
#include "U_Preview.h"
#include "U_Rotinas.h"

#include <QLabel>
#include <QVBoxLayout>
#include <memory>

// ---- report

TRelatorioInconsistencias::TRelatorioInconsistencias()
{
    const double largura = LarguraPagina();
    // Hiding the image also keeps the logo from being loaded, since carregaLogo returns early for
    // an invisible item.
    QRImage1().visivel = false;
    QRLabel1().texto = tr("Relação Inconsistências Contabilização");
    QRLabel1().rect = QRectF(0, 2, largura, 20);
    QRLabel1().alinhamento = TAlinhamento::Esquerda;
    QRLabel1().fonte = FonteRelatorio(12, true);
    // The base constructor has already created this item. It is found by name and item() gives
    // null for an unknown one, so the name must match the base's.
    QRBand2.item(QStringLiteral("QRShape2"))->rect.moveTop(24);
    // The taller band holds the title, two text rows and the column titles. The titles run from 65
    // to 79, between the lines at 62 and 81.
    QRBand2.altura = 84;
    auto rotulo = [&](const char *nome, const QString &texto, QRectF r, bool negrito) {
        TItemRelatorio i;
        i.nome = QString::fromLatin1(nome);
        i.texto = texto;
        i.rect = r;
        i.fonte = FonteRelatorio(9, negrito);
        QRBand2.adiciona(i);
    };
    rotulo("QRLabel2", tr("Empresa:"), QRectF(0, 28, 60, 14), true);
    // Left empty here and filled by RelatorioBeforePrint, which finds it by this name.
    rotulo("QRLabelEmpresa", QString(), QRectF(62, 28, largura - 62, 14), false);
    rotulo("QRLabel3", tr("Período:"), QRectF(0, 44, 60, 14), true);
    rotulo("QRLabelPeriodo", QString(), QRectF(62, 44, largura - 62, 14), false);
    TItemRelatorio linha;
    linha.tipo = TItemRelatorio::Linha;
    linha.nome = QStringLiteral("QRShape3");
    linha.rect = QRectF(0, 62, largura, 0);
    QRBand2.adiciona(linha);
    // The same variable can be changed and added again because the band stores a copy.
    linha.nome = QStringLiteral("QRShape4");
    linha.rect = QRectF(0, 81, largura, 0);
    QRBand2.adiciona(linha);

    struct Coluna
    {
        const char *titulo;
        const char *campo;
        double x, w;
    };
    // Each column starts 6 units after the end of the one before: 66 + 104 = 170, so the next is
    // at 176. The last takes the rest of the page width. A width that changes has to move the
    // columns to its right.
    const Coluna colunas[] = {{QT_TR_NOOP("Empresa"), "CODIGO_EMPRESA", 0, 60},
                              {QT_TR_NOOP("Data"), "DATA", 66, 104},
                              {QT_TR_NOOP("Chave"), "CHAVE", 176, 90},
                              {QT_TR_NOOP("Espécie"), "ESPECIE", 272, 54},
                              {QT_TR_NOOP("Documento"), "DOCUMENTO", 332, 80},
                              {QT_TR_NOOP("Descrição"), "DESCRICAO_ERRO", 418, largura - 418}};
    DetailBand1.ativa = true;
    DetailBand1.altura = 16;
    int n = 0;
    for (const Coluna &c : colunas) {
        ++n;
        TItemRelatorio t;
        t.nome = QStringLiteral("QRLabelColuna%1").arg(n);
        t.texto = tr(c.titulo);
        t.rect = QRectF(c.x, 65, c.w, 14);
        t.fonte = FonteRelatorio(9, true);
        QRBand2.adiciona(t);
        TItemRelatorio d;
        // The sixth column holds the full description. As a Memo it wraps and can make its row
        // taller than the 16 units set above, while the other columns stay on one line.
        d.tipo = n == 6 ? TItemRelatorio::Memo : TItemRelatorio::Campo;
        d.nome = QStringLiteral("QRDBText%1").arg(n);
        d.campo = QString::fromLatin1(c.campo);
        d.rect = QRectF(c.x, 1, c.w, 14);
        d.fonte = FonteRelatorio(9);
        DetailBand1.adiciona(d);
    }
    QRBand4.item(QStringLiteral("QRLabel4"))->texto = tr("Kavro - Sistemas Corporativos - RB");
    QRBand4.item(QStringLiteral("QRLabel6"))->texto = tr("Pag.:");
    // This text is just a prefix for the date and time, so leaving it empty still prints them.
    QRBand4.item(QStringLiteral("QRSysData1"))->texto = QString();
}

void TRelatorioInconsistencias::QuickRepBeforePrint()
{
    // The base loads the logo first. The callback runs before the bands are measured and drawn, so
    // the texts it sets are in the header from page one.
    TF_Relatorio_Default5::QuickRepBeforePrint();
    if (OnBeforePrint)
        OnBeforePrint();
}

// ---- screen

TF_ProcessarContabilizacaoInconsistencia::TF_ProcessarContabilizacaoInconsistencia(QWidget *parent)
    : TF_Single_Form5(parent)
{
    setObjectName(QStringLiteral("F_ProcessarContabilizacaoInconsistencia"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    resize(900, 500);
    ToolButton1 = m_strip.addDivider(QStringLiteral("ToolButton1"));
    B_Imprime = m_strip.addButton(QStringLiteral("B_Imprime"), QStyle::SP_FileDialogInfoView);

    Q_Inconsistencia = new TQuery(QStringLiteral("Data_Base"), this);
    Q_Inconsistencia->setObjectName(QStringLiteral("Q_Inconsistencia"));
    // The shortened description is for the grid. The report uses the full DESCRICAO_ERRO, which
    // i.* brings along.
    Q_Inconsistencia->SQL() << QStringLiteral("select i.*,")
                            << QStringLiteral("       substr(i.descricao_erro, 1, 250) descricao")
                            << QStringLiteral("  from kavro_fis.inconsistencia_contabilizacao i")
                            << QStringLiteral("order by i.data,") << QStringLiteral("         i.especie")
                            << QStringLiteral(" ");

    QWidget *area = ClientArea();
    auto *v = new QVBoxLayout(area);
    v->setContentsMargins(0, 0, 0, 0);
    cxGrid1DBTableView1 = new TGridTableView(area, QStringLiteral("cxGrid1DBTableView1"));
    cxGrid1DBTableView1->setEditing(false);
    // The order must match the captions in retranslateUi, which are assigned by position.
    for (const char *campo : {"CODIGO_EMPRESA", "DATA", "CHAVE", "ESPECIE", "DOCUMENTO", "DESCRICAO"}) {
        TGridColumn *c = cxGrid1DBTableView1->CreateColumn(QStringLiteral("cxGrid1DBTableView1") + campo);
        c->setFieldName(QString::fromLatin1(campo));
    }
    cxGrid1DBTableView1->setDataSource(Q_Inconsistencia);
    v->addWidget(cxGrid1DBTableView1, 1);
    L_Total = new QLabel(area);
    L_Total->setObjectName(QStringLiteral("L_Total"));
    v->addWidget(L_Total);

    Relatorio.DataSet = Q_Inconsistencia;
    Relatorio.OnBeforePrint = [this] { RelatorioBeforePrint(); };
    connectGuarded(B_Imprime, &QToolButton::clicked, this, [this] { B_ImprimeClick(); });
    // Opening, inserting and removing rows are reported by separate signals, and each can change
    // the count.
    connect(Q_Inconsistencia, &TQuery::rowsChanged, this, [this] { AtualizaTotal(); });
    connect(Q_Inconsistencia, &TQuery::rowInserted, this, [this] { AtualizaTotal(); });
    connect(Q_Inconsistencia, &TQuery::rowRemoved, this, [this] { AtualizaTotal(); });
    // Needs the grid, the button, the query and the total label to exist, as it touches all of
    // them.
    TF_ProcessarContabilizacaoInconsistencia::retranslateUi();

    // FormCreate
    sEmpresaContabil = NomeEmpresa(EmpresaAtual().toDouble());
    // Both ends of the period are the server's current date at the moment the screen is created.
    sPeriodoContabil = FormatDateTime(ShortDateFormat(), DataHoraServidor()) + QStringLiteral(" a ")
        + FormatDateTime(ShortDateFormat(), DataHoraServidor());
    Q_Inconsistencia->Open();
    AtualizaTotal();
}

TF_ProcessarContabilizacaoInconsistencia::~TF_ProcessarContabilizacaoInconsistencia()
{
    // The callback captured this screen, and the report is destroyed after this body has run.
    // Dropping it here leaves no way back into a screen that is being torn down.
    Relatorio.OnBeforePrint = nullptr;
}

void TF_ProcessarContabilizacaoInconsistencia::retranslateUi()
{
    TF_Single_Form5::retranslateUi();
    setWindowTitle(tr("Inconsistências Contábeis"));
    B_Imprime->setText(tr("&Imprime"));
    B_Imprime->setToolTip(tr("Imprimir o relatório"));
    const QStringList captions {
        tr("Empresa"), tr("Data"), tr("Chave"), tr("Espécie"), tr("Documento"), tr("Descrição")};
    // Bounded by both counts, so a grid with fewer columns than captions is not read past its end.
    for (int i = 0; i < captions.size() && i < cxGrid1DBTableView1->ColumnCount(); ++i)
        cxGrid1DBTableView1->Column(i)->setCaption(captions.at(i));
    cxGrid1DBTableView1->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    // The total's text is translated too, so it has to be built again after a language change.
    AtualizaTotal();
}

void TF_ProcessarContabilizacaoInconsistencia::AtualizaTotal()
{
    // A closed query counts as 0 rows.
    const int n = Q_Inconsistencia && Q_Inconsistencia->Active() ? Q_Inconsistencia->RecordCount() : 0;
    // The translated text is itself the number format, so a translation has to keep the digit
    // pattern.
    L_Total->setText(FormatFloat(tr("Total:,0"), n));
}

void TF_ProcessarContabilizacaoInconsistencia::FormShow(QObject *sender)
{
    TF_Single_Form5::FormShow(sender);
}

void TF_ProcessarContabilizacaoInconsistencia::RelatorioBeforePrint()
{
    Relatorio.QRLabelEmpresa().texto = sEmpresaContabil;
    Relatorio.QRLabelPeriodo().texto = sPeriodoContabil;
}

void TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick()
{
    // straight to the printer, no preview
    ImprimeNaImpressora(Relatorio);
}

void MostraInconsistenciasContabeis()
{
    auto tela = std::make_unique<TF_ProcessarContabilizacaoInconsistencia>();
    tela->Q_Inconsistencia->Close();
    tela->Q_Inconsistencia->Open();
    // With no rows the screen is destroyed without having been seen.
    if (tela->Q_Inconsistencia->RecordCount() > 0)
        tela->ShowModal();
}

void RegistraTelaInconsistencias()
{
    // Passes the function's address; no screen or query is created at this point.
    DefineTelaInconsistencias(&MostraInconsistenciasContabeis);
}
