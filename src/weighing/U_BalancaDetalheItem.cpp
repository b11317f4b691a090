#include "U_BalancaDetalheItem.h"

#include "U_Guard.h"
#include "U_Mensagem.h"
#include "U_RotinaBalanca.h"
#include "U_Rotinas.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>

namespace {

QLabel *rotulo(QWidget *parent, const QString &name, QList<QLabel *> &lista)
{
    auto *l = new QLabel(parent);
    l->setObjectName(name);
    lista << l;
    return l;
}

} // namespace

TF_BalancaDetalheItem::TF_BalancaDetalheItem(QWidget *parent, TQuery *pesagens, TParametros parametros)
    : TF_DetailGrid5(parent)
    , m_pesagens(pesagens)
    , m_parametros(std::move(parametros))
{
    setObjectName(QStringLiteral("F_BalancaDetalheItem"));
    B_Novo->hide();
    Novo1->setEnabled(false);

    QWidget *area = ClientArea();
    auto *col = new QVBoxLayout(area);
    pnlVisor = new QFrame(area);
    pnlVisor->setObjectName(QStringLiteral("pnlVisor"));
    pnlVisor->setStyleSheet(QStringLiteral("background:#202020;"));
    auto *visor = new QHBoxLayout(pnlVisor);
    Label21 = new QLabel(pnlVisor);
    Label21->setObjectName(QStringLiteral("Label21"));
    Label21->setStyleSheet(QStringLiteral("color:yellow;"));
    lblPesoBruto = new QLabel(pnlVisor);
    lblPesoBruto->setObjectName(QStringLiteral("lblPesoBruto"));
    QFont fonte = lblPesoBruto->font();
    fonte.setPointSize(36);
    fonte.setBold(true);
    lblPesoBruto->setFont(fonte);
    lblPesoBruto->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblPesoBruto->setMinimumWidth(300);
    visor->addWidget(Label21);
    visor->addWidget(lblPesoBruto, 1);
    col->addWidget(pnlVisor);

    auto *cab = new QGridLayout;
    cab->addWidget(rotulo(area, QStringLiteral("lblPesagem"), m_rotulos), 0, 0);
    txtPesagem = new TDBText(area, QStringLiteral("txtPesagem"));
    cab->addWidget(txtPesagem, 0, 1);
    cab->addWidget(rotulo(area, QStringLiteral("lblPlaca"), m_rotulos), 0, 2);
    txtPlaca = new TDBText(area, QStringLiteral("txtPlaca"));
    cab->addWidget(txtPlaca, 0, 3);
    col->addLayout(cab);
    if (m_pesagens) {
        txtPesagem->setDataSource(m_pesagens);
        txtPesagem->setDataField(QStringLiteral("Número Pesagem"));
        txtPlaca->setDataSource(m_pesagens);
        txtPlaca->setDataField(QStringLiteral("Placa"));
    }

    auto *linha = new QHBoxLayout;
    auto painel = [&](const QString &nome,
                      QGroupBox *&grupo,
                      TSpeedButton *&botao,
                      const QString &nomeBotao,
                      TDBEdit *&peso,
                      const QString &nomePeso,
                      TDBDateTimeEdit *&data,
                      const QString &nomeData,
                      TDBText *&dataBruto,
                      const QString &nomeDataBruto) {
        grupo = new QGroupBox(area);
        grupo->setObjectName(nome);
        auto *g = new QGridLayout(grupo);
        botao = new TSpeedButton(grupo, nomeBotao);
        botao->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
        peso = new TDBEdit(grupo, nomePeso);
        data = new TDBDateTimeEdit(grupo, nomeData);
        dataBruto = new TDBText(grupo, nomeDataBruto);
        if (m_pesagens) {
            dataBruto->setDataSource(m_pesagens);
            dataBruto->setDataField(QStringLiteral("Data Peso Bruto"));
        }
        g->addWidget(botao, 0, 0, 2, 1);
        g->addWidget(peso, 0, 1);
        g->addWidget(rotulo(grupo, nome + QStringLiteral("Kg"), m_rotulos), 0, 2);
        g->addWidget(data, 1, 1, 1, 2);
        g->addWidget(dataBruto, 2, 1, 1, 2);
        linha->addWidget(grupo);
    };
    painel(QStringLiteral("pnlSaida"),
           pnlSaida,
           btnPesoBrutoSaida,
           QStringLiteral("btnPesoBrutoSaida"),
           edtPesoBrutoSaida,
           QStringLiteral("edtPesoBrutoSaida"),
           edtDataSaida,
           QStringLiteral("edtDataSaida"),
           DBText4,
           QStringLiteral("DBText4"));
    painel(QStringLiteral("pnlEntrada"),
           pnlEntrada,
           btnPesoBrutoEntrada,
           QStringLiteral("btnPesoBrutoEntrada"),
           edtPesoBrutoEntrada,
           QStringLiteral("edtPesoBrutoEntrada"),
           edtDataEntrada,
           QStringLiteral("edtDataEntrada"),
           DBText1,
           QStringLiteral("DBText1"));
    col->addLayout(linha);

    auto *rodape = new QGridLayout;
    rodape->addWidget(rotulo(area, QStringLiteral("lblDiferenca"), m_rotulos), 0, 0);
    txtDiferenca = new TDBText(area, QStringLiteral("txtDiferenca"));
    rodape->addWidget(txtDiferenca, 0, 1);
    rodape->addWidget(rotulo(area, QStringLiteral("lblKgDiferenca"), m_rotulos), 0, 2);
    rodape->addWidget(rotulo(area, QStringLiteral("lblJustificativa"), m_rotulos), 1, 0);
    edtJustificativa = new TDBMemo(area, QStringLiteral("edtJustificativa"));
    edtJustificativa->setReadOnly(true);
    rodape->addWidget(edtJustificativa, 1, 1, 1, 3);
    rodape->addWidget(rotulo(area, QStringLiteral("lblUsuario"), m_rotulos), 2, 0);
    txtUsuario = new TDBText(area, QStringLiteral("txtUsuario"));
    rodape->addWidget(txtUsuario, 2, 1, 1, 3);
    col->addLayout(rodape);

    leitura = new TLeituraBalanca(lblPesoBruto, m_parametros, this);
    leitura->setObjectName(QStringLiteral("leitura"));
    connect(leitura, &TLeituraBalanca::pesoExibido, this, &TF_BalancaDetalheItem::pesoExibido);
    ComPort = leitura->ComPort;
    objBalanca = leitura->objBalanca.get();

    connectGuarded(btnPesoBrutoSaida, &QToolButton::clicked, this, [this] { btnPesoBrutoSaidaClick(); });
    connectGuarded(btnPesoBrutoEntrada, &QToolButton::clicked, this, [this] { btnPesoBrutoEntradaClick(); });
    edtPesoBrutoSaida->OnExit = [this](QObject *) { calcularDiferenca(); };
    edtPesoBrutoEntrada->OnExit = [this](QObject *) { calcularDiferenca(); };
    FirstTabField = btnPesoBrutoSaida;
    OnCommit = [this](bool excluindo) {
        if (!excluindo)
            registraDigitados();
    };
    TF_BalancaDetalheItem::retranslateUi();
}

void TF_BalancaDetalheItem::retranslateUi()
{
    TF_DetailGrid5::retranslateUi();
    setWindowTitle(tr("Pesagem Controle Saída/Entrada"));
    Label21->setText(tr("Peso Bruto"));
    pnlSaida->setTitle(tr("Pesagem Saída"));
    pnlEntrada->setTitle(tr("Pesagem Entrada"));
    for (TSpeedButton *b : {btnPesoBrutoSaida, btnPesoBrutoEntrada}) {
        b->setText(tr("Peso &Bruto"));
        b->setToolTip(tr("Ler o peso bruto"));
        b->larguraDoTexto();
    }
    const QList<QPair<QString, QString>> textos = {
        {QStringLiteral("lblPesagem"), tr("Pesagem")},
        {QStringLiteral("lblPlaca"), tr("UF/ Placa")},
        {QStringLiteral("pnlSaidaKg"), tr("Kg")},
        {QStringLiteral("pnlEntradaKg"), tr("Kg")},
        {QStringLiteral("lblDiferenca"), tr("Diferença")},
        {QStringLiteral("lblKgDiferenca"), tr("Kg")},
        {QStringLiteral("lblJustificativa"), tr("Justificativa")},
        {QStringLiteral("lblUsuario"), tr("Usuário")},
    };
    for (QLabel *l : std::as_const(m_rotulos))
        for (const auto &t : textos)
            if (l->objectName() == t.first)
                l->setText(t.second);
}

void TF_BalancaDetalheItem::ligaControles()
{
    if (m_ligado == MainTable)
        return;
    m_ligado = MainTable;
    const QList<QPair<TDBControl *, const char *>> controles = {{edtPesoBrutoSaida, "PESO_SAIDA"},
                                                                {edtDataSaida, "DATA_SAIDA"},
                                                                {edtPesoBrutoEntrada, "PESO_ENTRADA"},
                                                                {edtDataEntrada, "DATA_ENTRADA"},
                                                                {edtJustificativa, "JUSTIFICATIVA"}};
    for (const auto &c : controles) {
        c.first->setDataSource(MainTable);
        c.first->setDataField(QString::fromLatin1(c.second));
    }
    txtDiferenca->setDataSource(MainTable);
    txtDiferenca->setDataField(QStringLiteral("DIFERENCA"));
    txtUsuario->setDataSource(MainTable);
    txtUsuario->setDataField(QStringLiteral("USUARIO_JUSTIFICATIVA"));
}

void TF_BalancaDetalheItem::lado(bool saida, bool botao, bool edicao)
{
    (saida ? btnPesoBrutoSaida : btnPesoBrutoEntrada)->setEnabled(botao);
    TDBEdit *peso = saida ? edtPesoBrutoSaida : edtPesoBrutoEntrada;
    TDBDateTimeEdit *data = saida ? edtDataSaida : edtDataEntrada;
    const bool editavel = edicao && PERMITE_ALTERAR_PESO_BALANCAO == 1;
    peso->setReadOnly(!editavel);
    QPalette pal = peso->palette();
    pal.setColor(QPalette::Base, editavel ? palette().color(QPalette::Base) : palette().color(QPalette::Button));
    peso->setPalette(pal);
    data->setEnabled(editavel);
}

void TF_BalancaDetalheItem::FormShow(QObject *sender)
{
    ligaControles();
    TF_DetailGrid5::FormShow(sender);
    if (!MainTable || !MainTable->Active())
        return;
    m_registradoSaida.reset();
    m_registradoEntrada.reset();
    auto peso = [this](const char *nome) { return MainTable->FieldByName(QString::fromLatin1(nome)).AsFloat(); };
    if (MainTable->State() == dsInsert) {
        lado(true, true, true);
        lado(false, false, false);
    } else if (!MainTable->FieldByName(QStringLiteral("JUSTIFICATIVA")).AsString().trimmed().isEmpty()) {
        lado(true, false, false);
        lado(false, false, false);
    } else if (peso("PESO_SAIDA") != 0 && peso("PESO_ENTRADA") != 0) {
        lado(true, true, true);
        lado(false, true, true);
    } else if (peso("PESO_SAIDA") != 0) {
        lado(true, false, false);
        lado(false, true, true);
    } else {
        lado(true, true, true);
        lado(false, false, false);
    }
    const bool balanca = modoBalanca();
    pnlVisor->setEnabled(balanca);
    // the workstation's link, serial or TCP, read the way the detail screen reads it
    leitura->iniciar(balanca);
    calcularDiferenca();
}

void TF_BalancaDetalheItem::FormClose(bool &canClose)
{
    TF_DetailGrid5::FormClose(canClose);
    if (canClose)
        leitura->liberarBalanca();
}

void TF_BalancaDetalheItem::btnPesoBrutoSaidaClick()
{
    capturaPeso(true);
}

void TF_BalancaDetalheItem::btnPesoBrutoEntradaClick()
{
    capturaPeso(false);
}

void TF_BalancaDetalheItem::capturaPeso(bool saida)
{
    const QString campoPeso = saida ? QStringLiteral("PESO_SAIDA") : QStringLiteral("PESO_ENTRADA");
    const QString campoData = saida ? QStringLiteral("DATA_SAIDA") : QStringLiteral("DATA_ENTRADA");
    const QString campoUsuario = saida ? QStringLiteral("USUARIO_SAIDA") : QStringLiteral("USUARIO_ENTRADA");
    TDBDateTimeEdit *edtData = saida ? edtDataSaida : edtDataEntrada;
    TCamposPeso campos;
    campos.peso = campoPeso;
    campos.data = campoData;
    campos.usuario = campoUsuario;
    if (PERMITE_ALTERAR_PESO_BALANCAO == 1 && !edtData->isNull())
        campos.dataDigitada = edtData->dateTime();
    campos.dataDigitadaNaBalanca = true;
    if (const auto r = leitura->capturar(*MainTable, logCaptura(saida), campos, false, arquivo_balancao))
        (saida ? m_registradoSaida : m_registradoEntrada) = *r;
    calcularDiferenca();
}

void TF_BalancaDetalheItem::calcularDiferenca()
{
    if (!MainTable || !MainTable->Active() || MainTable->IsEmpty())
        return;
    const double diferenca = MainTable->FieldByName(QStringLiteral("PESO_SAIDA")).AsFloat()
        - MainTable->FieldByName(QStringLiteral("PESO_ENTRADA")).AsFloat();
    if (MainTable->State() == dsEdit || MainTable->State() == dsInsert)
        MainTable->FieldByName(QStringLiteral("DIFERENCA")).setAsFloat(diferenca);
    QPalette p = txtDiferenca->palette();
    p.setColor(QPalette::WindowText, diferenca < 0 ? QColor(Qt::red) : QColor(0, 0, 128));
    txtDiferenca->setPalette(p);
}

void TF_BalancaDetalheItem::registraDigitados()
{
    if (!MainTable || !MainTable->Active() || MainTable->IsEmpty())
        return;
    const struct
    {
        const char *campo;
        const std::optional<double> &registrado;
        bool saida;
    } pesos[] = {{"PESO_SAIDA", m_registradoSaida, true}, {"PESO_ENTRADA", m_registradoEntrada, false}};
    for (const auto &p : pesos)
        registrarPesoDigitado(MainTable->Database(),
                              MainTable->FieldByName(QString::fromLatin1(p.campo)),
                              p.registrado,
                              logCaptura(p.saida));
}

TCapturaPeso TF_BalancaDetalheItem::logCaptura(bool saida) const
{
    TCapturaPeso c;
    c.idPesagem = MainTable->FieldByName(QStringLiteral("ID_PESAGEM")).AsFloat();
    c.idPesagemItem = MainTable->FieldByName(QStringLiteral("ID_PESAGEM_ITEM")).Value();
    c.peso = saida ? QStringLiteral("SAIDA_ITEM") : QStringLiteral("ENTRADA_ITEM");
    return c;
}
