#pragma once

#include "C_DetailGrid5.h"
#include "U_DBControls.h"
#include "U_LeituraBalanca.h"

#include <QGroupBox>
#include <QLabel>
#include <memory>
#include <optional>

namespace Ui {
class TF_BalancaDetalheItem;
}

// "Pesagem Controle Saída/Entrada": one exit/entry item of a weighing, its exit and entry weights read from the
// scale or the weight file with two buttons, and their difference. The owner passes its item dataset through
// NovoRegistro / AlteraRegistro, sets the weight-file setting and the typing right before each opening, and
// releases its own scale link first: this screen holds the scale only between its showing and its closing.
class TF_BalancaDetalheItem : public TF_DetailGrid5
{
    Q_OBJECT
public:
    using TParametros = TLeituraBalanca::TParametros;
    // pesagens: the weighing dataset whose current row the item belongs to.
    TF_BalancaDetalheItem(QWidget *parent, TQuery *pesagens, TParametros parametros);
    ~TF_BalancaDetalheItem() override;

    // Read from the owner at each opening: the weight file (null: scale) and the right to type weights and dates.
    QVariant arquivo_balancao;
    int PERMITE_ALTERAR_PESO_BALANCAO = 0;
    TLeituraBalanca *leitura = nullptr;
    TPortaSerialBalanca *ComPort = nullptr;
    TBalanca *objBalanca = nullptr;

    QFrame *pnlVisor = nullptr;
    QLabel *Label21 = nullptr;
    QLabel *lblPesoBruto = nullptr;
    TDBText *txtPesagem = nullptr;
    TDBText *txtPlaca = nullptr;
    QGroupBox *pnlSaida = nullptr;
    TSpeedButton *btnPesoBrutoSaida = nullptr;
    TDBEdit *edtPesoBrutoSaida = nullptr;
    TDBDateTimeEdit *edtDataSaida = nullptr;
    TDBText *DBText4 = nullptr;
    QGroupBox *pnlEntrada = nullptr;
    TSpeedButton *btnPesoBrutoEntrada = nullptr;
    TDBEdit *edtPesoBrutoEntrada = nullptr;
    TDBDateTimeEdit *edtDataEntrada = nullptr;
    TDBText *DBText1 = nullptr;
    TDBText *txtDiferenca = nullptr;
    TDBMemo *edtJustificativa = nullptr;
    TDBText *txtUsuario = nullptr;

    void FormShow(QObject *sender) override;
    void FormClose(bool &canClose) override;
    bool GravacaoConfirmada(quint64 xid) override;
    QString DescricaoRegistro() override;
    void btnPesoBrutoSaidaClick();
    void btnPesoBrutoEntradaClick();
    void calcularDiferenca();

signals:
    void pesoExibido(const QString &texto);

protected:
    void retranslateUi() override;

private:
    bool modoBalanca() const { return arquivo_balancao.isNull() || !arquivo_balancao.isValid(); }
    void capturaPeso(bool saida);
    // Button enabled; weight and date editable by the typing right, or all locked.
    void lado(bool saida, bool botao, bool edicao);
    void ligaControles();
    // Inside the save's transaction: the weights typed by hand since they were last read.
    void registraDigitados();
    TCapturaPeso logCaptura(bool saida) const;

    QPointer<TQuery> m_pesagens;
    QPointer<TQuery> m_ligado;
    TParametros m_parametros;
    // Weights as the last button left them (typed ones differ).
    std::optional<double> m_registradoSaida;
    std::optional<double> m_registradoEntrada;
    QList<QLabel *> m_rotulos;
    std::unique_ptr<Ui::TF_BalancaDetalheItem> ui;
};
