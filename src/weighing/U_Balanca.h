#pragma once

#include "C_Balanca.h"
#include "C_BalancaDetalhe.h"
#include "U_BalancaDetalhe.h"
#include "U_BalancaTicket.h"
#include "U_ContextoLista.h"
#include "U_ParametrizacaoPeriferico.h"
#include "U_PesagemJustificativaDivergenciaCarregamento.h"
#include "U_RegrasPesagem.h"

struct TSelecaoListagem;

// The weighing list: the weighings of one company, category and range of creation dates on the tabs
// "Pendentes", "Fechadas" and "Canceladas"; new, open, delete and cancel; the settings the detail
// screens read, through the context it hands them.
class TF_Balanca : public TCF_Balanca, public TContextoLista
{
    Q_OBJECT
public:
    explicit TF_Balanca(QWidget *parent = nullptr);
    ~TF_Balanca() override;

    QWidget *TabCanceladas = nullptr;
    TSpeedButton *btnCancela = nullptr;
    TSpeedButton *btnLiberarDivergencia = nullptr;
    TSpeedButton *b_excel = nullptr;
    TGridBandedTableView *cxGridPendentes = nullptr;
    TGridBandedTableView *cxGridFechadas = nullptr;
    TGridBandedTableView *cxGrid1 = nullptr;
    // The module's version and the sha256 of the file its code was loaded from.
    QLabel *L_Versao = nullptr;

    TQuery *Q_Empresa = nullptr;
    TQuery *Q_Categoria = nullptr;
    TQuery *Q_ParametrosVenda = nullptr;
    TQuery *Q_Parametros = nullptr;
    TQuery *Q_BalancaPec = nullptr;
    TQuery *Q_Funcionario = nullptr;
    TQuery *Q_Romaneio = nullptr;
    TQuery *Q_PesoRomaneio = nullptr;
    TQuery *Q_PesoTipoFrota = nullptr;

    int pesagem_local_Embarque = 0;
    double nDiferencaPeso = 0;
    TParametrizacaoPeriferico parametroPeriferico;

    // Handlers
    void FormShow(QObject *sender) override;
    void FormClose(bool &canClose) override;
    void B_LocalizaClick() override;
    void B_FiltroClick() override;
    void B_NovoClick() override;
    void B_AlteraClick() override;
    void B_ExcluiClick() override;
    void MainTableAfterOpen() override;
    void MainTableAfterPost() override;
    // the show reloads the list with its parameters
    bool AbreMainTableAoExibir() const override { return false; }
    // Reopens the list with the panel's selection and the plate typed, the focus left where it is.
    void recarrega();
    void btnCancelaClick();
    void btnLiberarDivergenciaClick();
    void b_excelClick();
    void PageControl1Change();
    void EmpresaAlterada();
    void MainTableAfterScroll();
    void Q_CategoriaAfterScroll();
    // Listing of the weighings and the ticket of the current one.
    void B_PrintClick() override;
    void SpeedButton11Click();
    // The text ticket as a plain-text file, for dot-matrix printers.
    void SalvaTicketTextoClick();
    TQuery *Q_Ticket = nullptr;
    QAction *SalvaTicketTexto1 = nullptr;

    // The category combo shows a category.
    bool categoriaEscolhida() const;
    // The detail screen for the weighing being opened, made the first time it is needed.
    TF_BalancaDetalhe *telaDetalhe();
    // The company, dates, category and tab the listing's header shows.
    TSelecaoListagem selecaoListagem() const;
    // What the record rules read from this screen and its detail screen.
    TContextoPesagem contexto();

    // What the detail screens use of the list.
    TQuery &pesagens() const override { return *MainTable; }
    const TQuery &categoria() const override { return *Q_Categoria; }
    const TQuery &parametrosVenda() const override { return *Q_ParametrosVenda; }
    TQuery &pesoTipoFrota() const override { return *Q_PesoTipoFrota; }
    TQuery &funcionario() const override { return *Q_Funcionario; }
    const TParametrizacaoPeriferico &periferico() const override { return parametroPeriferico; }
    QStringList sqlPesoCarregado() const override;
    void defineDiferencaPeso(double diferenca) override { nDiferencaPeso = diferenca; }
    void escolheAba(int aba) override;

protected:
    void retranslateUi() override;
    // The screen declares no grid for the base listing: its own listing follows in B_PrintClick.
    void MostraListagem(QWidget *, const QString &) override { }

private:
    void atualizaDetalheLocal();
    // The current weighing's number, null on an empty list.
    QVariant numeroAtual() const;
    // Reloads the tab shown and goes back to that weighing when the tab holds it.
    void recarregaEm(const QVariant &numero);
    QPointer<TF_BalancaDetalhe> m_detalhe, m_detalheLocal;
    TGridBandedTableView *criaGrade(QWidget *tab, const QString &name, int tipo);
    void carregaPerifericos(int codigoEmpresa);
    void verificaPermissaoCategoria();
    void aplicaEstadoBotoes();
    // The supervisor's login, the release right and the justification of the current weighing.
    void liberaDivergencia();
    TDadosJustificativa dadosLiberacao(const QString &usuario) const;
    QString situacao() const;
    // The text ticket's page of the current weighing.
    TPaginaTexto paginaTicketTexto() const;
    // The logo of the page tickets, loaded the first time one prints.
    QImage m_logoTicket;
    bool m_logoTicketCarregado = false;
};

extern QPointer<TF_Balanca> F_Balanca;
extern QPointer<TCF_BalancaDetalhe> F_BalancaDetalhe;
extern QPointer<TCF_BalancaDetalhe> F_BalancaDetalheLocalEmbarque;
