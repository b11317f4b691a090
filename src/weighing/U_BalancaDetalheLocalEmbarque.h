#pragma once

#include "U_BalancaDetalhe.h"

// The weighing screen of the categories weighed by loading place: tare, partial gross weight at one place
// ("1ª Pesagem"), final gross weight at the other ("2ª Pesagem"), or the partial weighing closed by hand as the
// final one. The scale link, plate, gate entry, load comparison, tare check and capture log are the detail
// screen's.
class TF_BalancaDetalheLocalEmbarque : public TF_BalancaDetalhe
{
    Q_OBJECT
public:
    TF_BalancaDetalheLocalEmbarque(TContextoLista &lista, QWidget *parent);

    TSpeedButton *btnFecharPesagem = nullptr;
    QLabel *pnl_PesagemTitulo = nullptr;
    QLabel *pnl_LocalCarregamentoTitulo = nullptr;
    TSpeedButton *btnBrutoParcial = nullptr;
    TDBEdit *DBEdit8 = nullptr;
    TDBDateTimeEdit *adrock_bruto_parcial = nullptr;
    TDBText *DBTextParcial = nullptr;
    QLabel *lb1p = nullptr;
    TDBLookupComboBox *cbmPesagem1 = nullptr;
    QLabel *lb2p = nullptr;
    TDBLookupComboBox *cbmPesagem2 = nullptr;
    // Loading places: an empty entry, 1 Caixaria, 2 Tendal.
    TQuery *Q_Pesagem1 = nullptr;
    TQuery *Q_Pesagem2 = nullptr;

    void FormShow(QObject *sender) override;
    void B_GravaClick() override;
    void SpeedButton1Click() override;
    void SpeedButton2Click() override;
    void btnBrutoParcialClick();
    void DBEdit2Exit() override;
    void DBEdit8Exit();
    void btnFecharPesagemClick();
    void Q_PesagemItemAfterScroll() override;
    // Closing and the partial weighing's controls by the weights; the list calls it after scrolling or saving
    // while this screen shows.
    void AfterScrollMainTable();
    // pbBruto the final gross weight, pbTara the tare, pbAmbos all three; the partial one by atualizaBotaoParcial.
    void atualizaBotoesPeso(TPesoBotao qual) override;
    void atualizaBotaoParcial();
    void validaLocaisCarregamento();
    bool permiteEstornarPeso();

protected:
    void retranslateUi() override;

private:
    enum class TPeso { Final, Parcial, Tara };
    void capturaPesoLocal(TPeso qual);
    void aparencia(TPeso qual, bool estorno);
    void aplicaDireitosParcial();
    void bordaCaixa(TDBEdit *caixa, bool editavel);
    // Inside the save's transaction: a partial weight typed by hand since it was last captured.
    void registraParcialDigitado();
    std::optional<double> m_registradoParcial;
};
