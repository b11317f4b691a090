/*
 * Exposes the widgets of the form as public pointers, so that other screens can reach them without
 * the generated header. The constructor fills the pointers and the private lists, FormShow binds
 * the listed controls to the current dataset, and retranslateUi writes the captions. The widgets
 * and queries belong to Qt's object tree; only the ui holder is owned through a smart pointer.
 */
#pragma once

#include "C_DetailGrid5.h"
#include "U_DBControls.h"
#include "U_GridView.h"

#include <QGroupBox>
#include <QLabel>
#include <memory>

namespace Ui {
// Declared only by name, which keeps the generated form header out of each file that includes this
// one.
class TCF_BalancaDetalhe;
}

// Layout of the weighing detail screens ("Detalhes da Balança"): the controls bound to the fields of
// the list's weighing dataset, with no behaviour of their own.
class TCF_BalancaDetalhe : public TF_DetailGrid5
{
    Q_OBJECT
public:
    explicit TCF_BalancaDetalhe(QWidget *parent = nullptr);
    ~TCF_BalancaDetalhe() override;

    // These two buttons sit on the base form's toolbar and are not part of the generated form.
    TSpeedButton *SpeedButton3 = nullptr;
    TSpeedButton *btnLiberarDivergencia = nullptr;

    QFrame *pnlVisorPesagem = nullptr;
    QLabel *Label21 = nullptr;
    QLabel *lblPesoBruto = nullptr;

    QFrame *Panel10 = nullptr;
    TDBText *DBText1 = nullptr;
    TDBLookupComboBox *cmbUF = nullptr;
    TDBEdit *DBEdit1 = nullptr;
    TDBEdit *edtControleVeiculo = nullptr;
    TSpeedButton *btnControleVeiculo = nullptr;
    TDBText *DBText6 = nullptr;

    QFrame *pnlPesagens = nullptr;
    QGroupBox *Pnl_Pesagem = nullptr;
    TSpeedButton *SpeedButton1 = nullptr;
    TDBEdit *DBEdit2 = nullptr;
    TDBDateTimeEdit *adrock_peso_bruto = nullptr;
    TDBText *DBText4 = nullptr;
    TSpeedButton *SpeedButton2 = nullptr;
    TDBEdit *DBEdit3 = nullptr;
    TDBDateTimeEdit *adrock_tara = nullptr;
    TDBText *DBText3 = nullptr;
    TDBText *DBText2 = nullptr;
    TDBMemo *DBMemo1 = nullptr;

    QGroupBox *Pnl_Conferencia = nullptr;
    TSpeedButton *Spd_Bruto = nullptr;
    TDBEdit *EdtBrutoConferencia = nullptr;
    TDBText *DBTDataBruto = nullptr;
    TDBText *DBTUserBruto = nullptr;
    TSpeedButton *Spd_Tara = nullptr;
    TDBEdit *EdtTaraConferencia = nullptr;
    TDBText *DBTDataTara = nullptr;
    TDBText *DBTUserTara = nullptr;
    TDBMemo *MemoObsConferencia = nullptr;

    QFrame *PnlDetalhes = nullptr;
    QFrame *PnlTaraVeiculo = nullptr;
    QFrame *pnlDiferencaPeso = nullptr;
    QLabel *Label10 = nullptr;
    QFrame *Panel3 = nullptr;
    QLabel *LlbDiferenca = nullptr;
    QLabel *LblCarga = nullptr;
    QLabel *Label11 = nullptr;
    QFrame *PnlVeiculo = nullptr;
    TDBText *DBText5 = nullptr;
    TDBText *TxtDiferenca_Tara = nullptr;
    TDBMemo *edtJustificativa = nullptr;

    QGroupBox *pnlDadosAdicionais = nullptr;
    TDBEdit *edtTransportadora = nullptr;
    TDBEdit *edtMarcaCaminhao = nullptr;
    TDBEdit *edtMotorista = nullptr;
    TDBEdit *edtIdentidade = nullptr;
    TDBEdit *edtNumeroContainer = nullptr;
    TDBLookupComboBox *cmbUFContainer = nullptr;
    TDBEdit *edtPlacaContainer = nullptr;

    QGroupBox *pnlDadosClassificacaoGraos = nullptr;
    TDBEdit *edtUmidade = nullptr;
    TDBEdit *edtImpureza = nullptr;
    TDBEdit *edtArdAvar = nullptr;
    TDBEdit *edtEsverdeado = nullptr;

    QGroupBox *pnlDocumentoControle = nullptr;
    TDBEdit *edtDocumentoControle = nullptr;

    QFrame *pnlItemPesagem = nullptr;
    QGroupBox *grbPesagens = nullptr;
    TGridBandedTableView *grdPesagens = nullptr;
    QFrame *pnlItens = nullptr;
    TSpeedButton *btnInserirPesagens = nullptr;
    TSpeedButton *btnAlterarPesagens = nullptr;

    // The state codes offered for plates (an empty entry first) and the items of the weighing.
    TQuery *Q_UF = nullptr;
    TQuery *Q_PesagemItem = nullptr;

    // An override has to call this one, otherwise the controls stay unbound and the state list
    // stays closed.
    void FormShow(QObject *sender) override;

protected:
    // The constructor runs this class's version, not a derived override, so a derived screen
    // applies its own texts itself once it is built.
    void retranslateUi() override;

private:
    // Binds every data control to the dataset being edited.
    void ligaControles(TQuery *dataSet);
    // Filled once in the constructor; a data control created afterwards has to be bound by the
    // code that creates it.
    QList<TDBControl *> m_controles;
    QList<TDBText *> m_textos;
    QList<QLabel *> m_rotulos;
    // The dataset of the last binding; null before the first one and again once that dataset is
    // destroyed.
    QPointer<TQuery> m_ligado;
    // Deletes only the struct of pointers; the widgets themselves go with their parents.
    std::unique_ptr<Ui::TCF_BalancaDetalhe> ui;
};
