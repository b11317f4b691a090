#include "C_BalancaDetalhe.h"

#include "U_PesagemSQL.h"
#include "U_RegrasPesagem.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QScrollBar>
#include <QTextDocument>
#include <QVBoxLayout>

namespace {

QLabel *rotulo(QWidget *parent, const QString &name)
{
    auto *l = new QLabel(parent);
    l->setObjectName(name);
    return l;
}

} // namespace

TCF_BalancaDetalhe::TCF_BalancaDetalhe(QWidget *parent)
    : TF_DetailGrid5(parent)
{
    setObjectName(QStringLiteral("CF_BalancaDetalhe"));
    TToolBarStrip strip;
    strip.ToolBar1 = ToolBar1;
    SpeedButton3 = strip.addButton(QStringLiteral("SpeedButton3"), QStyle::SP_ComputerIcon);
    btnLiberarDivergencia = strip.addButton(QStringLiteral("btnLiberarDivergencia"), QStyle::SP_DialogApplyButton);

    Q_UF = new TQuery(QStringLiteral("Data_Base"), this);
    Q_UF->setObjectName(QStringLiteral("Q_UF"));
    Q_UF->SQL() << QStringLiteral("SELECT NULL UF") << QStringLiteral("UNION ALL") << QStringLiteral("SELECT UF")
                << QStringLiteral("FROM KAVRO_MAT.ESTADO") << QStringLiteral("WHERE UF <> '.'")
                << QStringLiteral("ORDER BY UF NULLS FIRST");
    Q_PesagemItem = new TQuery(QStringLiteral("Data_Base"), this);
    Q_PesagemItem->setObjectName(QStringLiteral("Q_PesagemItem"));
    Q_PesagemItem->SQL() = PesagemSQL::itensPesagem();

    QWidget *area = ClientArea();
    auto *col = new QVBoxLayout(area);

    // live weight
    pnlVisorPesagem = new QFrame(area);
    pnlVisorPesagem->setObjectName(QStringLiteral("pnlVisorPesagem"));
    pnlVisorPesagem->setStyleSheet(QStringLiteral("background:#202020;"));
    auto *visor = new QHBoxLayout(pnlVisorPesagem);
    Label21 = rotulo(pnlVisorPesagem, QStringLiteral("Label21"));
    Label21->setStyleSheet(QStringLiteral("color:yellow;"));
    lblPesoBruto = rotulo(pnlVisorPesagem, QStringLiteral("lblPesoBruto"));
    // large type, coloured by the screen through the palette (cheaper than a style sheet per reading)
    QFont visorFonte = lblPesoBruto->font();
    visorFonte.setPointSize(48);
    visorFonte.setBold(true);
    lblPesoBruto->setFont(visorFonte);
    QPalette visorCor = lblPesoBruto->palette();
    visorCor.setColor(QPalette::WindowText, Qt::yellow);
    lblPesoBruto->setPalette(visorCor);
    lblPesoBruto->setMinimumWidth(360);
    lblPesoBruto->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    visor->addWidget(Label21);
    visor->addWidget(lblPesoBruto, 1);
    col->addWidget(pnlVisorPesagem);

    // weighing number, plate, gate entry
    Panel10 = new QFrame(area);
    Panel10->setObjectName(QStringLiteral("Panel10"));
    auto *g10 = new QGridLayout(Panel10);
    auto addText = [this](QWidget *p, const QString &name, const QString &field) {
        auto *t = new TDBText(p, name);
        t->setProperty("campo", field);
        m_textos << t;
        return t;
    };
    auto addEdit = [this](QWidget *p, const QString &name, const QString &field) {
        auto *e = new TDBEdit(p, name);
        e->setProperty("campo", field);
        m_controles << e;
        return e;
    };
    auto addMemo = [this](QWidget *p, const QString &name, const QString &field) {
        auto *m = new TDBMemo(p, name);
        m->setProperty("campo", field);
        m_controles << m;
        return m;
    };
    auto addDate = [this](QWidget *p, const QString &name, const QString &field) {
        auto *d = new TDBDateTimeEdit(p, name);
        d->setProperty("campo", field);
        m_controles << d;
        return d;
    };
    auto addLookupUF = [this](QWidget *p, const QString &name, const QString &field) {
        auto *c = new TDBLookupComboBox(p, name);
        c->setProperty("campo", field);
        c->setListSource(Q_UF, QStringLiteral("UF"), QStringLiteral("UF"));
        m_controles << c;
        return c;
    };
    auto label = [this](QWidget *p, const QString &name) {
        QLabel *l = rotulo(p, name);
        m_rotulos << l;
        return l;
    };

    g10->addWidget(label(Panel10, QStringLiteral("lblPesagem")), 0, 0);
    DBText1 = addText(Panel10, QStringLiteral("DBText1"), QStringLiteral("Número Pesagem"));
    g10->addWidget(DBText1, 0, 1);
    g10->addWidget(label(Panel10, QStringLiteral("lblUFPlaca")), 0, 2);
    cmbUF = addLookupUF(Panel10, QStringLiteral("cmbUF"), QStringLiteral("UF Placa"));
    g10->addWidget(cmbUF, 0, 3);
    DBEdit1 = addEdit(Panel10, QStringLiteral("DBEdit1"), QStringLiteral("Placa"));
    g10->addWidget(DBEdit1, 0, 4);
    // one row: number, plate and gate entry
    g10->addWidget(label(Panel10, QStringLiteral("lblEntradaVeiculo")), 0, 5);
    edtControleVeiculo =
        addEdit(Panel10, QStringLiteral("edtControleVeiculo"), QStringLiteral("SEQUENCIAL_CONTROLE_VEICULO"));
    g10->addWidget(edtControleVeiculo, 0, 6);
    btnControleVeiculo = new TSpeedButton(Panel10, QStringLiteral("btnControleVeiculo"));
    btnControleVeiculo->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    g10->addWidget(btnControleVeiculo, 0, 7);
    DBText6 = addText(Panel10, QStringLiteral("DBText6"), QStringLiteral("DESCRICAO_CONTROLE"));
    g10->addWidget(DBText6, 0, 8);
    g10->setColumnStretch(8, 1);
    col->addWidget(Panel10);

    // weights
    pnlPesagens = new QFrame(area);
    pnlPesagens->setObjectName(QStringLiteral("pnlPesagens"));
    auto *linha = new QHBoxLayout(pnlPesagens);
    linha->setContentsMargins(0, 0, 0, 0);
    Pnl_Pesagem = new QGroupBox(pnlPesagens);
    Pnl_Pesagem->setObjectName(QStringLiteral("Pnl_Pesagem"));
    auto *gp = new QGridLayout(Pnl_Pesagem);
    SpeedButton1 = new TSpeedButton(Pnl_Pesagem, QStringLiteral("SpeedButton1"));
    DBEdit2 = addEdit(Pnl_Pesagem, QStringLiteral("DBEdit2"), QStringLiteral("Peso Bruto (Kg)"));
    adrock_peso_bruto = addDate(Pnl_Pesagem, QStringLiteral("adrock_peso_bruto"), QStringLiteral("Data Peso Bruto"));
    DBText4 = addText(Pnl_Pesagem, QStringLiteral("DBText4"), QStringLiteral("Data Peso Bruto"));
    SpeedButton2 = new TSpeedButton(Pnl_Pesagem, QStringLiteral("SpeedButton2"));
    DBEdit3 = addEdit(Pnl_Pesagem, QStringLiteral("DBEdit3"), QStringLiteral("Tara (Kg)"));
    adrock_tara = addDate(Pnl_Pesagem, QStringLiteral("adrock_tara"), QStringLiteral("Data Tara"));
    DBText3 = addText(Pnl_Pesagem, QStringLiteral("DBText3"), QStringLiteral("Data Tara"));
    DBText2 = addText(Pnl_Pesagem, QStringLiteral("DBText2"), QStringLiteral("Líquido (Kg)"));
    DBText2->setStyleSheet(QStringLiteral("color:red; font-weight:bold;"));
    DBMemo1 = addMemo(Pnl_Pesagem, QStringLiteral("DBMemo1"), QStringLiteral("OBSERVACAO"));
    gp->addWidget(SpeedButton1, 0, 0);
    gp->addWidget(DBEdit2, 0, 1);
    gp->addWidget(label(Pnl_Pesagem, QStringLiteral("lblKgBruto")), 0, 2);
    gp->addWidget(adrock_peso_bruto, 0, 3);
    gp->addWidget(DBText4, 0, 4);
    gp->addWidget(SpeedButton2, 1, 0);
    gp->addWidget(DBEdit3, 1, 1);
    gp->addWidget(label(Pnl_Pesagem, QStringLiteral("lblKgTara")), 1, 2);
    gp->addWidget(adrock_tara, 1, 3);
    gp->addWidget(DBText3, 1, 4);
    gp->addWidget(label(Pnl_Pesagem, QStringLiteral("lblPesoLiquido")), 2, 0);
    gp->addWidget(DBText2, 2, 1);
    // remarks beside the weights: the panel stays low
    gp->addWidget(label(Pnl_Pesagem, QStringLiteral("lblObservacoes")), 0, 5, Qt::AlignBottom);
    gp->addWidget(DBMemo1, 1, 5, 2, 1);
    gp->setColumnStretch(5, 1);
    linha->addWidget(Pnl_Pesagem, 2);

    Pnl_Conferencia = new QGroupBox(pnlPesagens);
    Pnl_Conferencia->setObjectName(QStringLiteral("Pnl_Conferencia"));
    auto *gc = new QGridLayout(Pnl_Conferencia);
    Spd_Bruto = new TSpeedButton(Pnl_Conferencia, QStringLiteral("Spd_Bruto"));
    EdtBrutoConferencia =
        addEdit(Pnl_Conferencia, QStringLiteral("EdtBrutoConferencia"), QStringLiteral("PESO_BRUTO_CONFERENCIA"));
    DBTDataBruto = addText(Pnl_Conferencia, QStringLiteral("DBTDataBruto"), QStringLiteral("DATA_CONFERENCIA_BRUTO"));
    DBTUserBruto =
        addText(Pnl_Conferencia, QStringLiteral("DBTUserBruto"), QStringLiteral("USUARIO_CONFERENCIA_BRUTO"));
    Spd_Tara = new TSpeedButton(Pnl_Conferencia, QStringLiteral("Spd_Tara"));
    EdtTaraConferencia =
        addEdit(Pnl_Conferencia, QStringLiteral("EdtTaraConferencia"), QStringLiteral("PESO_TARA_CONFERENCIA"));
    DBTDataTara = addText(Pnl_Conferencia, QStringLiteral("DBTDataTara"), QStringLiteral("DATA_CONFERENCIA_TARA"));
    DBTUserTara = addText(Pnl_Conferencia, QStringLiteral("DBTUserTara"), QStringLiteral("USUARIO_CONFERENCIA_TARA"));
    MemoObsConferencia =
        addMemo(Pnl_Conferencia, QStringLiteral("MemoObsConferencia"), QStringLiteral("OBSERVACAO_CONFERENCIA"));
    gc->addWidget(Spd_Bruto, 0, 0);
    gc->addWidget(EdtBrutoConferencia, 0, 1);
    gc->addWidget(DBTDataBruto, 0, 2);
    gc->addWidget(DBTUserBruto, 0, 3);
    gc->addWidget(Spd_Tara, 1, 0);
    gc->addWidget(EdtTaraConferencia, 1, 1);
    gc->addWidget(DBTDataTara, 1, 2);
    gc->addWidget(DBTUserTara, 1, 3);
    gc->addWidget(label(Pnl_Conferencia, QStringLiteral("lblObsConferencia")), 0, 4, Qt::AlignBottom);
    gc->addWidget(MemoObsConferencia, 1, 4);
    gc->setColumnStretch(4, 1);
    linha->addWidget(Pnl_Conferencia, 1);
    col->addWidget(pnlPesagens);

    // vehicle tare, load difference, additional data, grain classification, control document
    PnlDetalhes = new QFrame(area);
    PnlDetalhes->setObjectName(QStringLiteral("PnlDetalhes"));
    auto *gd = new QHBoxLayout(PnlDetalhes);
    PnlTaraVeiculo = new QFrame(PnlDetalhes);
    PnlTaraVeiculo->setObjectName(QStringLiteral("PnlTaraVeiculo"));
    auto *gt = new QGridLayout(PnlTaraVeiculo);
    pnlDiferencaPeso = new QFrame(PnlTaraVeiculo);
    pnlDiferencaPeso->setObjectName(QStringLiteral("pnlDiferencaPeso"));
    auto *gdp = new QGridLayout(pnlDiferencaPeso);
    gdp->addWidget(label(pnlDiferencaPeso, QStringLiteral("lblPesoCarregado")), 0, 0);
    Label10 = rotulo(pnlDiferencaPeso, QStringLiteral("Label10"));
    gdp->addWidget(Label10, 1, 0);
    Panel3 = new QFrame(pnlDiferencaPeso);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    Panel3->setAutoFillBackground(true);
    auto *g3 = new QVBoxLayout(Panel3);
    g3->setContentsMargins(2, 2, 2, 2);
    g3->setSpacing(0);
    LlbDiferenca = label(Panel3, QStringLiteral("LlbDiferenca"));
    LblCarga = label(Panel3, QStringLiteral("LblCarga"));
    g3->addWidget(LlbDiferenca);
    g3->addWidget(LblCarga);
    gdp->addWidget(Panel3, 0, 1);
    Label11 = rotulo(pnlDiferencaPeso, QStringLiteral("Label11"));
    gdp->addWidget(Label11, 1, 1);
    gt->addWidget(pnlDiferencaPeso, 0, 0);
    PnlVeiculo = new QFrame(PnlTaraVeiculo);
    PnlVeiculo->setObjectName(QStringLiteral("PnlVeiculo"));
    auto *gv = new QGridLayout(PnlVeiculo);
    gv->addWidget(label(PnlVeiculo, QStringLiteral("lblTaraVeiculo")), 0, 0);
    DBText5 = addText(PnlVeiculo, QStringLiteral("DBText5"), QStringLiteral("TARA_VEICULO"));
    gv->addWidget(DBText5, 1, 0);
    gv->addWidget(label(PnlVeiculo, QStringLiteral("lblDiferencaTara")), 0, 1);
    TxtDiferenca_Tara = addText(PnlVeiculo, QStringLiteral("TxtDiferenca_Tara"), QStringLiteral("DIFERENCA_TARA"));
    gv->addWidget(TxtDiferenca_Tara, 1, 1);
    gt->addWidget(PnlVeiculo, 0, 1);
    // no net weight without the gross weight, no tare difference without the vehicle's tare
    for (TDBText *t : {DBText2, TxtDiferenca_Tara})
        t->setOnGetText([](const TField &f, const QString &texto) {
            return RegrasPesagem::textoExibido(*f.DataSet(), -1, f.FieldName(), texto);
        });
    edtJustificativa =
        addMemo(PnlTaraVeiculo, QStringLiteral("edtJustificativa"), QStringLiteral("JUSTIFICATIVA_TARA"));
    edtJustificativa->setReadOnly(true);
    edtJustificativa->setStyleSheet(QStringLiteral("background:#e0e0e0;"));
    auto *justificativa = new QHBoxLayout;
    justificativa->addWidget(label(PnlTaraVeiculo, QStringLiteral("lblJustificativaTara")));
    justificativa->addWidget(edtJustificativa, 1);
    gt->addLayout(justificativa, 1, 0, 1, 2);
    gd->addWidget(PnlTaraVeiculo);

    pnlDadosAdicionais = new QGroupBox(PnlDetalhes);
    pnlDadosAdicionais->setObjectName(QStringLiteral("pnlDadosAdicionais"));
    auto *ga = new QGridLayout(pnlDadosAdicionais);
    const struct
    {
        const char *label;
        TDBEdit **edit;
        const char *name;
        const char *field;
    } adicionais[] = {
        {"lblTransportadora", &edtTransportadora, "edtTransportadora", "TRANSPORTADORA"},
        {"lblMarcaCaminhao", &edtMarcaCaminhao, "edtMarcaCaminhao", "MARCA_CAMINHAO"},
        {"lblMotorista", &edtMotorista, "edtMotorista", "MOTORISTA"},
        {"lblIdentidade", &edtIdentidade, "edtIdentidade", "IDENTIDADE"},
        {"lblNumeroContainer", &edtNumeroContainer, "edtNumeroContainer", "NUMERO_CONTAINER"},
    };
    // two label and box pairs a row: the panel stays low
    int r = 0;
    for (const auto &a : adicionais) {
        ga->addWidget(label(pnlDadosAdicionais, QString::fromLatin1(a.label)), r / 2, r % 2 * 2);
        *a.edit = addEdit(pnlDadosAdicionais, QString::fromLatin1(a.name), QString::fromLatin1(a.field));
        ga->addWidget(*a.edit, r / 2, r % 2 * 2 + 1);
        ++r;
    }
    ga->addWidget(label(pnlDadosAdicionais, QStringLiteral("lblPlacaContainer")), r / 2, r % 2 * 2);
    cmbUFContainer =
        addLookupUF(pnlDadosAdicionais, QStringLiteral("cmbUFContainer"), QStringLiteral("UF_PLACA_CONTAINER"));
    edtPlacaContainer =
        addEdit(pnlDadosAdicionais, QStringLiteral("edtPlacaContainer"), QStringLiteral("PLACA_CONTAINER"));
    auto *placaContainer = new QHBoxLayout;
    placaContainer->setContentsMargins(0, 0, 0, 0);
    placaContainer->addWidget(cmbUFContainer);
    placaContainer->addWidget(edtPlacaContainer, 1);
    ga->addLayout(placaContainer, r / 2, r % 2 * 2 + 1);
    ga->setColumnStretch(1, 1);
    ga->setColumnStretch(3, 1);
    gd->addWidget(pnlDadosAdicionais);
    // stored in capitals, as the later look-ups compare them
    for (TDBEdit *e :
         {DBEdit1, edtTransportadora, edtMarcaCaminhao, edtMotorista, edtNumeroContainer, edtPlacaContainer})
        e->setMaiusculas(true);

    auto *extras = new QVBoxLayout;
    pnlDadosClassificacaoGraos = new QGroupBox(PnlDetalhes);
    pnlDadosClassificacaoGraos->setObjectName(QStringLiteral("pnlDadosClassificacaoGraos"));
    auto *gg = new QGridLayout(pnlDadosClassificacaoGraos);
    const struct
    {
        const char *label;
        TDBEdit **edit;
        const char *name;
        const char *field;
    } graos[] = {
        {"lblUmidade", &edtUmidade, "edtUmidade", "UMIDADE"},
        {"lblImpureza", &edtImpureza, "edtImpureza", "IMPUREZA"},
        {"lblArdAvar", &edtArdAvar, "edtArdAvar", "ARD_AVAR"},
        {"lblEsverdeado", &edtEsverdeado, "edtEsverdeado", "ESVERDEADO"},
    };
    // two figures a row
    r = 0;
    for (const auto &g : graos) {
        const int c = r % 2 * 3;
        gg->addWidget(label(pnlDadosClassificacaoGraos, QString::fromLatin1(g.label)), r / 2, c);
        *g.edit = addEdit(pnlDadosClassificacaoGraos, QString::fromLatin1(g.name), QString::fromLatin1(g.field));
        (*g.edit)->setMinimumWidth((*g.edit)->fontMetrics().horizontalAdvance(QStringLiteral("999,999")) + 16);
        gg->addWidget(*g.edit, r / 2, c + 1);
        gg->addWidget(new QLabel(QStringLiteral("%"), pnlDadosClassificacaoGraos), r / 2, c + 2);
        ++r;
    }
    pnlDadosClassificacaoGraos->hide();
    extras->addWidget(pnlDadosClassificacaoGraos);
    pnlDocumentoControle = new QGroupBox(PnlDetalhes);
    pnlDocumentoControle->setObjectName(QStringLiteral("pnlDocumentoControle"));
    auto *gdc = new QHBoxLayout(pnlDocumentoControle);
    gdc->addWidget(label(pnlDocumentoControle, QStringLiteral("lblDocumentoControle")));
    edtDocumentoControle =
        addEdit(pnlDocumentoControle, QStringLiteral("edtDocumentoControle"), QStringLiteral("DOCUMENTO_CONTROLE"));
    edtDocumentoControle->setMaiusculas(true);
    gdc->addWidget(edtDocumentoControle);
    pnlDocumentoControle->hide();
    extras->addWidget(pnlDocumentoControle);
    extras->addStretch(1);
    gd->addLayout(extras);
    col->addWidget(PnlDetalhes);

    // exit and entry items
    pnlItemPesagem = new QFrame(area);
    pnlItemPesagem->setObjectName(QStringLiteral("pnlItemPesagem"));
    auto *gi = new QVBoxLayout(pnlItemPesagem);
    grbPesagens = new QGroupBox(pnlItemPesagem);
    grbPesagens->setObjectName(QStringLiteral("grbPesagens"));
    auto *gb = new QHBoxLayout(grbPesagens);
    grdPesagens = new TGridBandedTableView(grbPesagens, QStringLiteral("grdPesagens"));
    grdPesagens->setEditing(false);
    grdPesagens->setDataSource(Q_PesagemItem);
    TGridBand *saida = grdPesagens->CreateBand(QStringLiteral("bandSaida"));
    TGridBand *entrada = grdPesagens->CreateBand(QStringLiteral("bandEntrada"));
    grdPesagens->CreateBand(QStringLiteral("bandDiferenca"));
    const struct
    {
        const char *name;
        const char *field;
        int band;
    } colunas[] = {
        {"colDataSaida", "DATA_SAIDA", 0},
        {"colPesoSaida", "PESO_SAIDA", 0},
        {"colUsuarioSaida", "USUARIO_SAIDA", 0},
        {"colDataEntrada", "DATA_ENTRADA", 1},
        {"colPesoEntrada", "PESO_ENTRADA", 1},
        {"colUsuarioEntrada", "USUARIO_ENTRADA", 1},
        {"colDiferenca", "DIFERENCA", 2},
        {"colJustificativa", "JUSTIFICATIVA", 2},
        {"colUsuarioJustificativa", "USUARIO_JUSTIFICATIVA", 2},
        {"colDivergente", "DIVERGENTE", 2},
    };
    for (const auto &c : colunas) {
        TGridColumn *gcol = grdPesagens->CreateColumn(QString::fromLatin1(c.name));
        gcol->setFieldName(QString::fromLatin1(c.field));
        gcol->setBandIndex(c.band);
        gcol->setEditing(false);
    }
    grdPesagens->ColumnByName(QStringLiteral("colDivergente"))->setVisible(false);
    grdPesagens->ColumnByName(QStringLiteral("colJustificativa"))->setMemoPopup(true);
    Q_UNUSED(saida);
    Q_UNUSED(entrada);
    gb->addWidget(grdPesagens, 1);
    pnlItens = new QFrame(grbPesagens);
    pnlItens->setObjectName(QStringLiteral("pnlItens"));
    auto *gbt = new QVBoxLayout(pnlItens);
    btnInserirPesagens = new TSpeedButton(pnlItens, QStringLiteral("btnInserirPesagens"));
    btnInserirPesagens->setIcon(style()->standardIcon(QStyle::SP_FileIcon));
    btnAlterarPesagens = new TSpeedButton(pnlItens, QStringLiteral("btnAlterarPesagens"));
    btnAlterarPesagens->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    gbt->addWidget(btnInserirPesagens);
    gbt->addWidget(btnAlterarPesagens);
    gbt->addStretch(1);
    gb->addWidget(pnlItens);
    gi->addWidget(grbPesagens);
    col->addWidget(pnlItemPesagem);

    // the panels low: narrow margins and spacing
    for (QLayout *l : {static_cast<QLayout *>(visor),
                       static_cast<QLayout *>(g10),
                       static_cast<QLayout *>(gp),
                       static_cast<QLayout *>(gc),
                       static_cast<QLayout *>(gt),
                       static_cast<QLayout *>(gdp),
                       static_cast<QLayout *>(gv),
                       static_cast<QLayout *>(ga),
                       static_cast<QLayout *>(gg),
                       static_cast<QLayout *>(gdc),
                       static_cast<QLayout *>(gi),
                       static_cast<QLayout *>(gb),
                       static_cast<QLayout *>(gbt)}) {
        l->setContentsMargins(4, 2, 4, 2);
        if (auto *g = qobject_cast<QGridLayout *>(l))
            g->setVerticalSpacing(2);
        else if (qobject_cast<QVBoxLayout *>(l))
            l->setSpacing(2);
    }
    gt->setRowStretch(2, 1);
    for (QLayout *l : {static_cast<QLayout *>(gdp),
                       static_cast<QLayout *>(gv),
                       static_cast<QLayout *>(gd),
                       static_cast<QLayout *>(gi)})
        l->setContentsMargins(0, 0, 0, 0);
    // the side-by-side panels below the weights count one by one in the screen's height
    for (QLayout *l : {static_cast<QLayout *>(gt),
                       static_cast<QLayout *>(ga),
                       static_cast<QLayout *>(gg),
                       static_cast<QLayout *>(gdc)}) {
        l->setContentsMargins(4, 0, 4, 0);
        if (auto *g = qobject_cast<QGridLayout *>(l))
            g->setHorizontalSpacing(4);
    }
    col->setSpacing(2);
    // remarks two lines high; weight and plate boxes wide enough for their longest values
    for (TDBMemo *m : {DBMemo1, MemoObsConferencia, edtJustificativa})
        m->setFixedHeight(m->fontMetrics().lineSpacing() * 2 + 2 * m->frameWidth()
                          + 2 * int(m->document()->documentMargin()));
    for (TDBEdit *e : {DBEdit2, DBEdit3, EdtBrutoConferencia, EdtTaraConferencia})
        e->setMinimumWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("99.999.999")) + 16);
    for (TDBEdit *e : {DBEdit1, edtPlacaContainer})
        e->setMinimumWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("WWW 0W00")) + 16);
    // carrier and driver: room for some 32 capitals
    for (TDBEdit *e : {edtTransportadora, edtMotorista})
        e->setMinimumWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ")) * 32 / 26
                           + 16);
    // the items grid a few rows high: it scrolls its own rows
    grdPesagens->setFixedHeight(
        grdPesagens->horizontalHeader()->sizeHint().height() + grdPesagens->verticalHeader()->defaultSectionSize() * 3
        + 2 * grdPesagens->frameWidth() + grdPesagens->horizontalScrollBar()->sizeHint().height());
    resize(1180, height());

    FirstTabField = DBEdit1;
    TCF_BalancaDetalhe::retranslateUi();
}

void TCF_BalancaDetalhe::retranslateUi()
{
    TF_DetailGrid5::retranslateUi();
    setWindowTitle(tr("Detalhes da Balança"));
    SpeedButton3->setText(tr("&Configurar"));
    btnLiberarDivergencia->setText(tr("Liberar Divergência"));
    btnLiberarDivergencia->setToolTip(tr("Liberar divergências dos itens da pesagem"));
    Label21->setText(tr("Peso Bruto"));
    SpeedButton1->setText(tr("Peso &Bruto"));
    SpeedButton1->setToolTip(tr("Ler o peso bruto"));
    SpeedButton2->setText(tr("         &Tara"));
    SpeedButton2->setToolTip(tr("Ler a tara"));
    Pnl_Pesagem->setTitle(tr("Pesagem"));
    Pnl_Conferencia->setTitle(tr("Conferência"));
    Spd_Bruto->setText(tr("&Peso Bruto"));
    Spd_Bruto->setToolTip(tr("Ler o peso bruto"));
    Spd_Tara->setText(tr("         T&ara"));
    Spd_Tara->setToolTip(tr("Ler a tara"));
    // the check-weighing buttons as wide as their text in each language
    for (TSpeedButton *b : {Spd_Bruto, Spd_Tara, btnLiberarDivergencia})
        b->larguraDoTexto();
    grbPesagens->setTitle(tr("Pesagens Controle Saída/Entrada"));
    pnlDadosAdicionais->setTitle(QString());
    pnlDadosClassificacaoGraos->setTitle(QString());
    pnlDocumentoControle->setTitle(QString());
    btnInserirPesagens->setToolTip(tr("Inclui Item da Pesagem"));
    btnAlterarPesagens->setToolTip(tr("Altera Item da Pesagem"));
    const QList<QPair<const char *, QString>> textos = {
        {"lblPesagem", tr("Pesagem")},
        {"lblUFPlaca", tr("UF/ Placa")},
        {"lblEntradaVeiculo", tr("Entrada Veículo")},
        {"lblKgBruto", tr("Kg")},
        {"lblKgTara", tr("Kg")},
        {"lblPesoLiquido", tr("Peso líquido")},
        {"lblObservacoes", tr("Observações")},
        {"lblObsConferencia", tr("Observações")},
        {"lblPesoCarregado", tr("Peso Carregado\n(Romaneio)")},
        {"LlbDiferenca", tr("Diferença")},
        {"LblCarga", tr("Carga")},
        {"lblTaraVeiculo", tr("Tara\nVeículo")},
        {"lblDiferencaTara", tr("Diferença")},
        {"lblJustificativaTara", tr("Justificativa Tara")},
        {"lblTransportadora", tr("Transportadora")},
        {"lblMarcaCaminhao", tr("Marca Caminhão")},
        {"lblMotorista", tr("Motorista")},
        {"lblIdentidade", tr("C.I.")},
        {"lblNumeroContainer", tr("Número container")},
        {"lblPlacaContainer", tr("UF / Placa Container")},
        {"lblUmidade", tr("Umidade")},
        {"lblImpureza", tr("Impureza")},
        {"lblArdAvar", tr("ARD e AVAR")},
        {"lblEsverdeado", tr("Esverdeado")},
        {"lblDocumentoControle", tr("Doc. de Controle")},
    };
    for (QLabel *l : std::as_const(m_rotulos))
        for (const auto &t : textos)
            if (l->objectName() == QLatin1String(t.first))
                l->setText(t.second);
    grdPesagens->Band(0)->setCaption(tr("Pesagem Saída"));
    grdPesagens->Band(1)->setCaption(tr("Pesagem Entrada"));
    const QList<QPair<const char *, QString>> colunas = {
        {"colDataSaida", tr("Data")},
        {"colPesoSaida", tr("Peso")},
        {"colUsuarioSaida", tr("Usuário")},
        {"colDataEntrada", tr("Data")},
        {"colPesoEntrada", tr("Peso")},
        {"colUsuarioEntrada", tr("Usuário")},
        {"colDiferenca", tr("Diferença")},
        {"colJustificativa", tr("Justificativa")},
        {"colUsuarioJustificativa", tr("Usuário")},
    };
    for (const auto &c : colunas)
        grdPesagens->ColumnByName(QString::fromLatin1(c.first))->setCaption(c.second);
}

void TCF_BalancaDetalhe::ligaControles(TQuery *dataSet)
{
    if (m_ligado == dataSet)
        return;
    m_ligado = dataSet;
    for (TDBControl *c : std::as_const(m_controles)) {
        c->setDataSource(dataSet);
        c->setDataField(dynamic_cast<QObject *>(c)->property("campo").toString());
    }
    for (TDBText *t : std::as_const(m_textos)) {
        t->setDataSource(dataSet);
        t->setDataField(t->property("campo").toString());
    }
}

void TCF_BalancaDetalhe::FormShow(QObject *sender)
{
    if (!Q_UF->Active())
        Q_UF->Open();
    ligaControles(MainTable);
    TF_DetailGrid5::FormShow(sender);
}
