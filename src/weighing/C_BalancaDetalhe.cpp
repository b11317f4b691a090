/*
 * Turns the generated form into a data-bound weighing detail screen. The constructor prepares two
 * queries, copies the form's widget pointers into members and sorts the widgets into three lists,
 * then sets up the items grid, the box widths and the Tab order. Those lists drive the rest:
 * ligaControles walks the data controls and data texts to bind them to a dataset, and
 * retranslateUi walks the plain labels to caption them by object name. FormShow opens the state
 * list and binds the controls before it hands over to the base class.
 */
#include "C_BalancaDetalhe.h"

#include "U_PesagemSQL.h"
#include "U_RegrasPesagem.h"
#include "ui_C_BalancaDetalhe.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QScrollBar>
#include <QTextDocument>
#include <QVBoxLayout>

// The order matters: the queries exist before the combos and the grid are given them, setupUi runs
// before its pointers are copied, and the lists, bands and columns are complete before
// retranslateUi uses them.
TCF_BalancaDetalhe::TCF_BalancaDetalhe(QWidget *parent)
    : TF_DetailGrid5(parent)
    , ui(std::make_unique<Ui::TCF_BalancaDetalhe>())
{
    setObjectName(QStringLiteral("CF_BalancaDetalhe"));
    TToolBarStrip strip;
    strip.ToolBar1 = ToolBar1;
    SpeedButton3 = strip.addButton(QStringLiteral("SpeedButton3"), QStyle::SP_ComputerIcon);
    btnLiberarDivergencia = strip.addButton(QStringLiteral("btnLiberarDivergencia"), QStyle::SP_DialogApplyButton);

    Q_UF = new TQuery(QStringLiteral("Data_Base"), this);
    Q_UF->setObjectName(QStringLiteral("Q_UF"));
    // The NULL row gives the combos a blank choice. UNION ALL alone promises no order, so the
    // ORDER BY, which covers the whole union, is what puts that blank first; the row whose code is
    // '.' is left out.
    Q_UF->SQL() << QStringLiteral("SELECT NULL UF") << QStringLiteral("UNION ALL") << QStringLiteral("SELECT UF")
                << QStringLiteral("FROM KAVRO_MAT.ESTADO") << QStringLiteral("WHERE UF <> '.'")
                << QStringLiteral("ORDER BY UF NULLS FIRST");
    Q_PesagemItem = new TQuery(QStringLiteral("Data_Base"), this);
    Q_PesagemItem->setObjectName(QStringLiteral("Q_PesagemItem"));
    // Only the query text is set here; FormShow opens Q_UF but not this query.
    Q_PesagemItem->SQL() = PesagemSQL::itensPesagem();

    // setupUi creates the widgets as descendants of the client area, which therefore owns them.
    // The members assigned below are plain copies of the pointers in ui and can be read only after
    // this call.
    ui->setupUi(ClientArea());
    pnlVisorPesagem = ui->pnlVisorPesagem;
    Label21 = ui->Label21;
    lblPesoBruto = ui->lblPesoBruto;
    Panel10 = ui->Panel10;
    DBText1 = ui->DBText1;
    cmbUF = ui->cmbUF;
    DBEdit1 = ui->DBEdit1;
    edtControleVeiculo = ui->edtControleVeiculo;
    btnControleVeiculo = ui->btnControleVeiculo;
    DBText6 = ui->DBText6;
    pnlPesagens = ui->pnlPesagens;
    Pnl_Pesagem = ui->Pnl_Pesagem;
    SpeedButton1 = ui->SpeedButton1;
    DBEdit2 = ui->DBEdit2;
    adrock_peso_bruto = ui->adrock_peso_bruto;
    DBText4 = ui->DBText4;
    SpeedButton2 = ui->SpeedButton2;
    DBEdit3 = ui->DBEdit3;
    adrock_tara = ui->adrock_tara;
    DBText3 = ui->DBText3;
    DBText2 = ui->DBText2;
    DBMemo1 = ui->DBMemo1;
    Pnl_Conferencia = ui->Pnl_Conferencia;
    Spd_Bruto = ui->Spd_Bruto;
    EdtBrutoConferencia = ui->EdtBrutoConferencia;
    DBTDataBruto = ui->DBTDataBruto;
    DBTUserBruto = ui->DBTUserBruto;
    Spd_Tara = ui->Spd_Tara;
    EdtTaraConferencia = ui->EdtTaraConferencia;
    DBTDataTara = ui->DBTDataTara;
    DBTUserTara = ui->DBTUserTara;
    MemoObsConferencia = ui->MemoObsConferencia;
    PnlDetalhes = ui->PnlDetalhes;
    PnlTaraVeiculo = ui->PnlTaraVeiculo;
    pnlDiferencaPeso = ui->pnlDiferencaPeso;
    Label10 = ui->Label10;
    Panel3 = ui->Panel3;
    LlbDiferenca = ui->LlbDiferenca;
    LblCarga = ui->LblCarga;
    Label11 = ui->Label11;
    PnlVeiculo = ui->PnlVeiculo;
    DBText5 = ui->DBText5;
    TxtDiferenca_Tara = ui->TxtDiferenca_Tara;
    edtJustificativa = ui->edtJustificativa;
    pnlDadosAdicionais = ui->pnlDadosAdicionais;
    edtTransportadora = ui->edtTransportadora;
    edtMarcaCaminhao = ui->edtMarcaCaminhao;
    edtMotorista = ui->edtMotorista;
    edtIdentidade = ui->edtIdentidade;
    edtNumeroContainer = ui->edtNumeroContainer;
    cmbUFContainer = ui->cmbUFContainer;
    edtPlacaContainer = ui->edtPlacaContainer;
    pnlDadosClassificacaoGraos = ui->pnlDadosClassificacaoGraos;
    edtUmidade = ui->edtUmidade;
    edtImpureza = ui->edtImpureza;
    edtArdAvar = ui->edtArdAvar;
    edtEsverdeado = ui->edtEsverdeado;
    pnlDocumentoControle = ui->pnlDocumentoControle;
    edtDocumentoControle = ui->edtDocumentoControle;
    pnlItemPesagem = ui->pnlItemPesagem;
    grbPesagens = ui->grbPesagens;
    grdPesagens = ui->grdPesagens;
    pnlItens = ui->pnlItens;
    btnInserirPesagens = ui->btnInserirPesagens;
    btnAlterarPesagens = ui->btnAlterarPesagens;

    // the data controls name their field in the form; the captions are set by name in retranslateUi
    for (QWidget *w : ClientArea()->findChildren<QWidget *>()) {
        // A dynamic property campo marks a data widget. TDBText is tested first, so a text goes to
        // m_textos and never also to m_controles, and a plain label without the property counts as
        // a caption. A widget with campo that is of neither type lands in no list and is not
        // bound.
        if (w->property("campo").isValid()) {
            if (auto *t = qobject_cast<TDBText *>(w))
                m_textos << t;
            else if (auto *c = dynamic_cast<TDBControl *>(w))
                m_controles << c;
        } else if (auto *l = qobject_cast<QLabel *>(w)) {
            m_rotulos << l;
        }
    }
    // live weight coloured by the screen through the palette (cheaper than a style sheet per reading)
    QPalette visorCor = lblPesoBruto->palette();
    visorCor.setColor(QPalette::WindowText, Qt::yellow);
    lblPesoBruto->setPalette(visorCor);
    btnControleVeiculo->setIcon(IconePadrao(this, QStyle::SP_FileDialogContentsView));
    btnInserirPesagens->setIcon(IconePadrao(this, QStyle::SP_FileIcon));
    btnAlterarPesagens->setIcon(IconePadrao(this, QStyle::SP_FileDialogDetailedView));
    for (TDBLookupComboBox *c : {cmbUF, cmbUFContainer})
        c->setListSource(Q_UF, QStringLiteral("UF"), QStringLiteral("UF"));
    // no net weight without the gross weight, no tare difference without the vehicle's tare
    for (TDBText *t : {DBText2, TxtDiferenca_Tara})
        t->setOnGetText([](const TField &f, const QString &texto) {
            return RegrasPesagem::textoExibido(*f.DataSet(), -1, f.FieldName(), texto);
        });
    DBText6->setOnGetText(
        [](const TField &, const QString &texto) { return PesagemSQL::textoDescricaoControle(texto); });
    // stored in capitals, as the later look-ups compare them
    for (TDBEdit *e : {DBEdit1,
                       edtTransportadora,
                       edtMarcaCaminhao,
                       edtMotorista,
                       edtNumeroContainer,
                       edtPlacaContainer,
                       edtDocumentoControle})
        e->setMaiusculas(true);
    for (TDBEdit *e : {edtUmidade, edtImpureza, edtArdAvar, edtEsverdeado})
        e->setMinimumWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("999,999")) + 16);
    // Both groups start hidden, yet their boxes are still in the Tab chain below; Qt skips hidden
    // widgets when Tab moves on, so the chain needs no change when a screen shows them.
    pnlDadosClassificacaoGraos->hide();
    pnlDocumentoControle->hide();

    grdPesagens->setEditing(false);
    grdPesagens->setDataSource(Q_PesagemItem);
    // Bands are numbered from 0 in order of creation. The column table below and retranslateUi
    // rely on these numbers, so inserting a band before the others would shift columns and
    // captions.
    grdPesagens->CreateBand(QStringLiteral("bandSaida"));
    grdPesagens->CreateBand(QStringLiteral("bandEntrada"));
    grdPesagens->CreateBand(QStringLiteral("bandDiferenca"));
    // Each entry gives the column name, the dataset field and the band; colPesoEntrada, for
    // example, shows PESO_ENTRADA under band 1. The names are also the keys retranslateUi uses for
    // the captions, so a rename has to be made in both places.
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
    // The column exists but is not shown, which is why retranslateUi has no caption for it.
    grdPesagens->ColumnByName(QStringLiteral("colDivergente"))->setVisible(false);
    grdPesagens->ColumnByName(QStringLiteral("colJustificativa"))->setMemoPopup(true);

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

    // Tab visits the boxes in reading order: plate, gate entry, the weights with their dates and remarks, the
    // check weighing, the tare justification, the additional data, the items
    QWidget *ordem[] = {cmbUF,
                        DBEdit1,
                        edtControleVeiculo,
                        DBEdit2,
                        adrock_peso_bruto,
                        DBEdit3,
                        adrock_tara,
                        DBMemo1,
                        EdtBrutoConferencia,
                        EdtTaraConferencia,
                        MemoObsConferencia,
                        edtJustificativa,
                        edtTransportadora,
                        edtMarcaCaminhao,
                        edtMotorista,
                        edtIdentidade,
                        edtNumeroContainer,
                        cmbUFContainer,
                        edtPlacaContainer,
                        edtUmidade,
                        edtImpureza,
                        edtArdAvar,
                        edtEsverdeado,
                        edtDocumentoControle,
                        grdPesagens};
    // Each pass puts one widget right after its predecessor, so the links must be made from front
    // to back; the loop starts at 1 because it reads i - 1. The 25 widgets need 24 links, the
    // first from cmbUF to DBEdit1.
    for (size_t i = 1; i < std::size(ordem); ++i)
        setTabOrder(ordem[i - 1], ordem[i]);

    // This is the second widget of the Tab chain, not the first: cmbUF comes before it.
    FirstTabField = DBEdit1;
    TCF_BalancaDetalhe::retranslateUi();
}

// Defaulted here and not in the header, because deleting the object held by the unique_ptr needs
// the complete Ui class, which the generated include above provides.
TCF_BalancaDetalhe::~TCF_BalancaDetalhe() = default;

// Writes the texts again from tr, so it can run repeatedly. Labels are found by object name and
// grid captions by band number and column name, so the form and the constructor must keep those in
// step with the tables here.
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
    // The leading blanks belong to the source text that tr looks up, so changing their number
    // would lose the existing translations of this caption.
    SpeedButton2->setText(tr("         &Tara"));
    SpeedButton2->setToolTip(tr("Ler a tara"));
    Pnl_Pesagem->setTitle(tr("Pesagem"));
    Pnl_Conferencia->setTitle(tr("Conferência"));
    // The letter after & differs on each of the five buttons that have one (C, B, T, P and A), so
    // no two share an Alt shortcut in the source language.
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
    // Pairs of label object name and text. A label that is not listed keeps the text from the
    // form, and an entry with no matching label has no effect.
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
        // one heading on two lines: each language words it in its own order
        {"LlbDiferenca", tr("Diferença", "first line of the heading 'Diferença Carga' (load difference)")},
        {"LblCarga", tr("Carga", "second line of the heading 'Diferença Carga' (load difference)")},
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
    // The match is exact and case-sensitive, so the keys have to repeat the form's spelling, as in
    // LlbDiferenca.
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
    // The result of ColumnByName is used directly, so each name listed must be one the constructor
    // created.
    for (const auto &c : colunas)
        grdPesagens->ColumnByName(QString::fromLatin1(c.first))->setCaption(c.second);
}

void TCF_BalancaDetalhe::ligaControles(TQuery *dataSet)
{
    // Showing the form again on the same dataset skips the work. m_ligado is a QPointer and turns
    // null when its dataset is destroyed, so a new dataset at the same address is not mistaken for
    // the old one.
    if (m_ligado == dataSet)
        return;
    m_ligado = dataSet;
    for (TDBControl *c : std::as_const(m_controles)) {
        c->setDataSource(dataSet);
        // The property belongs to QObject, so a cross cast goes from the control interface to the
        // widget behind it. It cannot yield null, because each entry was found as a QWidget in the
        // constructor.
        c->setDataField(dynamic_cast<QObject *>(c)->property("campo").toString());
    }
    for (TDBText *t : std::as_const(m_textos)) {
        t->setDataSource(dataSet);
        t->setDataField(t->property("campo").toString());
    }
}

// Q_UF is opened only when it is closed, so later shows reuse the state list already loaded.
// Binding comes before the base FormShow, so the base code finds the controls already attached to
// MainTable.
void TCF_BalancaDetalhe::FormShow(QObject *sender)
{
    if (!Q_UF->Active())
        Q_UF->Open();
    ligaControles(MainTable);
    TF_DetailGrid5::FormShow(sender);
}
