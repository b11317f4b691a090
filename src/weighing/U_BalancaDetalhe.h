#pragma once

#include "C_BalancaDetalhe.h"
#include "U_ContextoLista.h"
#include "U_LeituraBalanca.h"

#include <QPixmap>
#include <memory>
#include <optional>

class TF_BalancaDetalheItem;
struct TContextoPesagem;

// The weighing detail screen: one truck weighing of the list's dataset, with the live weight of the scale
// (serial line or TCP) or of the weight file, the capture and reversal of the gross weight and the tare,
// the load comparison and the tare check, the vehicle by its plate, the gate entry, the check weighings and the
// exit and entry items. Every capture, reversal and file read is logged on its own.
class TF_BalancaDetalhe : public TCF_BalancaDetalhe
{
    Q_OBJECT
public:
    TF_BalancaDetalhe(TContextoLista &lista, QWidget *parent);
    ~TF_BalancaDetalhe() override;

    enum TPesoBotao { pbBruto, pbTara, pbAmbos };

    // The scale link (shared with the item screen's way of reading); its Numero is the last stable weight
    // received, consumed by every capture.
    TLeituraBalanca *leitura = nullptr;
    TBalanca *objBalanca = nullptr;
    double taraVeiculoOld = 0;
    double taraVeiculoNew = 0;
    double vValidaVeiculo = 0;
    // Null: scale mode; a file name: file mode.
    QVariant arquivo_balancao;
    int PERMITE_ALTERAR_PESO_BALANCAO = 0;
    int PERMITE_ESTORNAR_PESO_BALANCAO = 0;

    TPortaSerialBalanca *ComPort = nullptr;
    TClienteBalanca *ssClientBalanca = nullptr;
    TQuery *Q_VERIFICA_PERMISAO_USUARIO = nullptr;
    TQuery *Q_PesoRomaneio = nullptr;
    TQuery *Q_ValidaItem = nullptr;
    TUpdateSQL UPD_PesagemItem;
    // The item screen, created with this screen.
    TF_BalancaDetalheItem *F_BalancaDetalheItem = nullptr;
    // Read gross weight, read tare, reverse.
    QList<QIcon> imgList;

    // Handlers
    void FormShow(QObject *sender) override;
    void FormActivate() override;
    void FormClose(bool &canClose) override;
    void B_NovoClick() override;
    void B_GravaClick() override;
    bool GravacaoConfirmada(quint64 xid) override;
    QString DescricaoRegistro() override;
    virtual void SpeedButton1Click();
    virtual void SpeedButton2Click();
    virtual void DBEdit2Exit();
    void DBEdit3Enter();
    void DBEdit3Exit();
    void cmbUFExit();
    void SpeedButton3Click();
    void Spd_BrutoClick();
    void Spd_TaraClick();
    void DBEdit1Exit();
    void btnControleVeiculoClick();
    void edtControleVeiculoExit();
    void btnInserirPesagensClick();
    void btnAlterarPesagensClick();
    void btnLiberarDivergenciaClick();
    void Q_PesagemItemAfterInsert();
    void Q_PesagemItemBeforePost();
    void Q_PesagemItemAfterPost();
    void Q_PesagemItemAfterOpen();
    virtual void Q_PesagemItemAfterScroll();

    void diferenca_peso(double liquido, double idPesagem);
    // The load difference's header and value in red when outside the limits, in the title's blue otherwise.
    void coresDiferencaCarga(bool fora);
    virtual void atualizaBotoesPeso(TPesoBotao qual);
    void validaTaraVeiculo();
    bool verificaRomaneioFaturado(double idPesagem);
    void configurarBalanca();
    void conectarBalanca();
    // Closes the serial port and the TCP client and drops the readings not yet interpreted (on closing, and
    // whenever another screen must take the scale).
    void liberarBalanca();
    void lerPesoBalanca(const QString &texto);
    void lerPesoRotina(const QString &texto);

    // Which panels a rule of the optional-panel table shows (true), hides (false) or leaves as they are.
    struct TPaineis
    {
        std::optional<bool> detalhes, adicionais, graos, documento, tara;
    };
    // G grain classification, D control document, L ticket layout, CF compared with the shipments.
    static TPaineis regraPaineis(int G, int D, const QString &L, int CF);
    // The height the opening gives the screen for the panels now set visible.
    int alturaPaineis() const;

    // What the save rules need of this screen: whether the tare justification is open for typing, whether the
    // plate's state is asked, and how to bring the user to the justification.
    void preencheContexto(TContextoPesagem &c);

    // Readings received and not yet interpreted (they wait the workstation's TempoEspera).
    int leiturasPendentes() const { return leitura->leiturasPendentes(); }

signals:
    // The live display shows a new reading.
    void pesoExibido(const QString &texto);

protected:
    void retranslateUi() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

    // shared with the loading-place screen
    const TParametrizacaoPeriferico &parametros() const;
    bool modoBalanca() const { return arquivo_balancao.isNull() || !arquivo_balancao.isValid(); }
    void capturaPeso(bool bruto);
    void conferePeso(bool bruto);
    // Saves a weighing being edited and puts it back into editing; then the item screen takes the scale.
    void abreItem(bool novo);
    void aplicaDireitos();
    void aplicaConferencia();
    void aplicaPaineis();
    void aplicaTravamento();
    // A cancelled weighing, or one whose truck has left through the gate: nothing on it may change.
    bool pesagemTravada() const;
    void aparenciaBotao(bool bruto, bool estorno);
    void memoJustificativa(bool editavel);
    // A row of the capture log for one of this weighing's weights.
    TCapturaPeso logCaptura(const QString &peso) const;
    // Inside the save's transaction: the weights typed by hand since they were last captured.
    void registraDigitados();
    double campo(const QString &nome) const;

    TContextoLista &m_lista;
    // F3 in the gate-entry box searches (the loading-place screen has no such key).
    bool teclaF3ControleVeiculo = true;
    // Weights as the last capture, reversal or file read left them (typed ones differ).
    std::optional<double> m_registradoBruto;
    std::optional<double> m_registradoTara;
    // The state and plate of the last look-up (or as opened): leaving the box without changing them looks nothing up.
    QString m_placaConsultada;
    bool m_justificativaEditavel = false;
    int m_conferir = 0;
    int m_cb = 0;
    int m_ct = 0;
};
