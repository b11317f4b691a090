/*
 * Shows and edits one exit/entry item of a weighing, taking either weight from the scale reading
 * or from typing and keeping the difference between the two. The constructor binds the weighing's
 * own fields, while the item's fields are bound to MainTable when the screen is shown. FormShow
 * then decides from the record's state which side is open and starts the reading, and closing
 * releases the scale. A capture and a typed change both end in calcularDiferenca. The last
 * captured weights are kept per side, so that the commit hook can hand them over with the current
 * ones for logging.
 */
#include "U_BalancaDetalheItem.h"

#include "U_CamposPesagem.h"
#include "U_Guard.h"
#include "U_Mensagem.h"
#include "U_PesagemSQL.h"
#include "U_RotinaBalanca.h"
#include "U_Rotinas.h"
#include "ui_U_BalancaDetalheItem.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>

TF_BalancaDetalheItem::TF_BalancaDetalheItem(QWidget *parent, TQuery *pesagens, TParametros parametros)
    : TF_DetailGrid5(parent)
    , m_pesagens(pesagens)
    , m_parametros(std::move(parametros))
    , ui(std::make_unique<Ui::TF_BalancaDetalheItem>())
{
    setObjectName(QStringLiteral("F_BalancaDetalheItem"));
    B_Novo->hide();
    Novo1->setEnabled(false);

    ui->setupUi(ClientArea());
    pnlVisor = ui->pnlVisor;
    Label21 = ui->Label21;
    lblPesoBruto = ui->lblPesoBruto;
    txtPesagem = ui->txtPesagem;
    txtPlaca = ui->txtPlaca;
    pnlSaida = ui->pnlSaida;
    btnPesoBrutoSaida = ui->btnPesoBrutoSaida;
    edtPesoBrutoSaida = ui->edtPesoBrutoSaida;
    edtDataSaida = ui->edtDataSaida;
    DBText4 = ui->DBText4;
    pnlEntrada = ui->pnlEntrada;
    btnPesoBrutoEntrada = ui->btnPesoBrutoEntrada;
    edtPesoBrutoEntrada = ui->edtPesoBrutoEntrada;
    edtDataEntrada = ui->edtDataEntrada;
    DBText1 = ui->DBText1;
    txtDiferenca = ui->txtDiferenca;
    edtJustificativa = ui->edtJustificativa;
    txtUsuario = ui->txtUsuario;
    // Kept so that retranslateUi can set their texts again by object name.
    m_rotulos = {ui->lblPesagem,
                 ui->lblPlaca,
                 ui->pnlSaidaKg,
                 ui->pnlEntradaKg,
                 ui->lblDiferenca,
                 ui->lblKgDiferenca,
                 ui->lblJustificativa,
                 ui->lblUsuario};
    for (TSpeedButton *b : {btnPesoBrutoSaida, btnPesoBrutoEntrada})
        b->setIcon(IconePadrao(this, QStyle::SP_ArrowDown));
    // The weighing dataset may be null; its plate, number and date texts then stay unbound.
    if (m_pesagens) {
        txtPesagem->setDataSource(m_pesagens);
        txtPesagem->setDataField(campos::Numero);
        txtPlaca->setDataSource(m_pesagens);
        txtPlaca->setDataField(campos::Placa);
        for (TDBText *t : {DBText4, DBText1}) {
            t->setDataSource(m_pesagens);
            t->setDataField(campos::DataPesoBruto);
        }
    }

    // The reader is a child of this screen, and objBalanca comes from its smart pointer through
    // get(), so neither that nor ComPort may be deleted here.
    leitura = new TLeituraBalanca(lblPesoBruto, m_parametros, this);
    leitura->setObjectName(QStringLiteral("leitura"));
    connect(leitura, &TLeituraBalanca::pesoExibido, this, &TF_BalancaDetalheItem::pesoExibido);
    ComPort = leitura->ComPort;
    objBalanca = leitura->objBalanca.get();

    connectGuarded(btnPesoBrutoSaida, &QToolButton::clicked, this, [this] { btnPesoBrutoSaidaClick(); });
    connectGuarded(btnPesoBrutoEntrada, &QToolButton::clicked, this, [this] { btnPesoBrutoEntradaClick(); });
    // Leaving a weight box recalculates the difference, since typing does not pass through
    // capturaPeso.
    edtPesoBrutoSaida->OnExit = [this](QObject *) { calcularDiferenca(); };
    edtPesoBrutoEntrada->OnExit = [this](QObject *) { calcularDiferenca(); };
    FirstTabField = btnPesoBrutoSaida;
    // The hook runs for deletions too; only a record that stays has typed weights to log.
    OnCommit = [this](bool excluindo) {
        if (!excluindo)
            registraDigitados();
    };
    TF_BalancaDetalheItem::retranslateUi();
}

TF_BalancaDetalheItem::~TF_BalancaDetalheItem() = default;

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
    // Labels are matched by object name, so one renamed in the form without changing this table
    // silently keeps its old text.
    for (QLabel *l : std::as_const(m_rotulos))
        for (const auto &t : textos)
            if (l->objectName() == t.first)
                l->setText(t.second);
}

void TF_BalancaDetalheItem::ligaControles()
{
    // Every show comes through here, but the controls are bound again only when MainTable points
    // to another dataset.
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

// Sets one side's button, weight and date. The button follows its own flag, while typing also
// needs the permission: with edicao true and PERMITE_ALTERAR_PESO_BALANCAO at 0, the weight can be
// captured but not typed.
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

// Tells whether the given transaction really wrote this item, by looking for a row with both the
// item's id and that transaction's number.
bool TF_BalancaDetalheItem::GravacaoConfirmada(quint64 xid)
{
    TQuery q;
    q.SQL() = PesagemSQL::itemGravadoPelaTransacao();
    q.ParamByName(QStringLiteral("ID_PESAGEM_ITEM"))
        .setValue(MainTable->FieldByName(QStringLiteral("ID_PESAGEM_ITEM")).Value());
    // The row's xmin holds 32 bits, so the upper half of the 64-bit number is cut off: 4294967301
    // is compared as 5.
    q.ParamByName(QStringLiteral("XMIN")).setAsString(QString::number(xid & 0xffffffffULL));
    q.Open();
    return !q.IsEmpty();
}

QString TF_BalancaDetalheItem::DescricaoRegistro()
{
    // The cast to an integer prints the whole id; as a double, 1234567 would come out as
    // 1.23457e+06.
    return tr("Pesagem %1, item %2")
        .arg(qint64(MainTable->FieldByName(QStringLiteral("ID_PESAGEM")).AsFloat()))
        .arg(qint64(MainTable->FieldByName(QStringLiteral("ID_PESAGEM_ITEM")).AsFloat()));
}

void TF_BalancaDetalheItem::FormShow(QObject *sender)
{
    ligaControles();
    TF_DetailGrid5::FormShow(sender);
    if (!MainTable || !MainTable->Active())
        return;
    // Captures belong to the record shown before; left in place, they would be taken as this
    // record's last captured weights.
    m_registradoSaida.reset();
    m_registradoEntrada.reset();
    auto peso = [this](const char *nome) { return MainTable->FieldByName(QString::fromLatin1(nome)).AsFloat(); };
    // The order of the tests matters. A new item opens only the exit side, and a filled
    // justification locks both sides whatever the weights are. With both weights present, both
    // sides open; with an exit of 15000 and an entry of 0, only the entry opens. Anything else,
    // including an entry without an exit, opens the exit alone.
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
    // The base class may refuse the closing, and the scale must stay connected while the screen
    // remains open.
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

// Picks the weight, date and user fields of one side and lets the reader write the capture into
// MainTable.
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
    // A typed date goes along only when the user may alter weights and the box is not empty.
    if (PERMITE_ALTERAR_PESO_BALANCAO == 1 && !edtData->isNull())
        campos.dataDigitada = edtData->dateTime();
    campos.dataDigitadaNaBalanca = true;
    // An empty result leaves the side's last captured weight as it was.
    if (const auto r = leitura->capturar(*MainTable, logCaptura(saida), campos, false, arquivo_balancao))
        (saida ? m_registradoSaida : m_registradoEntrada) = *r;
    calcularDiferenca();
}

void TF_BalancaDetalheItem::calcularDiferenca()
{
    if (!MainTable || !MainTable->Active() || MainTable->IsEmpty())
        return;
    // Exit minus entry: 15200 and 15000 give 200, shown in navy like zero; 15000 and 15200 give
    // -200, shown in red.
    const double diferenca = MainTable->FieldByName(QStringLiteral("PESO_SAIDA")).AsFloat()
        - MainTable->FieldByName(QStringLiteral("PESO_ENTRADA")).AsFloat();
    // When merely browsing, only the colour is refreshed and the stored difference is left alone.
    if (MainTable->State() == dsEdit || MainTable->State() == dsInsert)
        MainTable->FieldByName(QStringLiteral("DIFERENCA")).setAsFloat(diferenca);
    QPalette p = txtDiferenca->palette();
    p.setColor(QPalette::WindowText, diferenca < 0 ? QColor(Qt::red) : QColor(0, 0, 128));
    txtDiferenca->setPalette(p);
}

// Passes each side's current field together with its last captured weight, which is empty if
// nothing was captured since the screen was shown.
void TF_BalancaDetalheItem::registraDigitados()
{
    if (!MainTable || !MainTable->Active() || MainTable->IsEmpty())
        return;
    // The entries hold references to the members, so the optionals are read as they stand at
    // commit.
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

// Identifies the log row by weighing, item and side; captures and typed weights both use it, so
// they carry the same side codes.
TCapturaPeso TF_BalancaDetalheItem::logCaptura(bool saida) const
{
    TCapturaPeso c;
    c.idPesagem = MainTable->FieldByName(QStringLiteral("ID_PESAGEM")).AsFloat();
    c.idPesagemItem = MainTable->FieldByName(QStringLiteral("ID_PESAGEM_ITEM")).Value();
    c.peso = saida ? QStringLiteral("SAIDA_ITEM") : QStringLiteral("ENTRADA_ITEM");
    return c;
}
