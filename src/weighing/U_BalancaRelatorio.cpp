/*
 * Prints the weighing list as a report and can also produce it with nobody at the screen. The
 * report reads the rows of the query it is given: TextoCampo supplies the cell texts, and
 * QuickRepBeforePrint fills the header and totals beforehand. The unattended path opens the list
 * form off screen, sets its controls from the options, runs its search and hands its query and
 * selection to the same report, with errors of the form's handlers turned into exceptions for the
 * caller.
 */
#include "U_BalancaRelatorio.h"

#include "DbError.h"
#include "Formats.h"
#include "TQuery.h"
#include "U_Balanca.h"
#include "U_CamposPesagem.h"
#include "U_Guard.h"
#include "U_Preview.h"
#include "U_RegrasPesagem.h"
#include "U_Rotinas.h"

#include <QApplication>
#include <QSignalBlocker>

TF_BalancaRelatorio::TF_BalancaRelatorio(TQuery *pesagens, const TSelecaoListagem &selecao)
    : m_selecao(selecao)
{
    // The rows are read through this pointer while printing, so the query has to outlive the
    // report.
    DataSet = pesagens;
}

QString TF_BalancaRelatorio::TextoCampo(const QString &campo, int linha) const
{
    const QString texto = TCF_BalancaRelatorio::TextoCampo(campo, linha);
    return DataSet ? RegrasPesagem::textoExibido(*DataSet, linha, campo, texto) : texto;
}

void TF_BalancaRelatorio::QuickRepBeforePrint()
{
    TCF_BalancaRelatorio::QuickRepBeforePrint();
    const int aba = m_selecao.aba;
    LinhaEmpresa().texto = tr("Empresa: ") + m_selecao.empresa;
    LinhaData().texto = tr("Data: ") + m_selecao.dataInicial + QStringLiteral("  ") + m_selecao.dataFinal;
    LinhaCategoria().texto = tr("Categoria: ") + m_selecao.categoria;
    // Tab 0 marks the first box and tab 1 the second; tab 2, the cancelled weighings, leaves both
    // unmarked.
    LinhaSituacao().texto = tr("Situação: ") + (aba == 0 ? tr("( X ) Pendentes") : tr("(   ) Pendentes"))
        + (aba == 1 ? tr("        ( X ) Fechadas") : tr("        (   ) Fechadas"));
    // the count and the totals of the rows listed; a net weight counts only once both weights are taken
    double bruto = 0, tara = 0, liquido = 0;
    int pesagens = 0;
    TQuery *q = DataSet;
    const TField *fBruto = q && q->Active() ? q->FindField(campos::PesoBruto) : nullptr;
    const TField *fTara = q && q->Active() ? q->FindField(campos::Tara) : nullptr;
    const TField *fLiquido = q && q->Active() ? q->FindField(campos::Liquido) : nullptr;
    if (fBruto && fTara && fLiquido) {
        pesagens = q->RecordCount();
        for (int r = 0; r < pesagens; ++r) {
            const double b = q->cellValue(r, fBruto->Index()).toDouble();
            const double t = q->cellValue(r, fTara->Index()).toDouble();
            bruto += b;
            tara += t;
            // Rows of 30000/10000/20000 and 25000/0 total 55000 gross, 10000 tare and 20000 net,
            // so the net total need not equal gross minus tare.
            if (b != 0 && t != 0)
                liquido += q->cellValue(r, fLiquido->Index()).toDouble();
        }
    }
    TotalPesagens().texto = tr("Pesagens: %1").arg(pesagens);
    TotalBruto().texto = FormatFloat(QStringLiteral(",0"), bruto);
    TotalTara().texto = FormatFloat(QStringLiteral(",0"), tara);
    TotalLiquido().texto = FormatFloat(QStringLiteral(",0"), liquido);
}

void GravaListagemPesagens(const TDestinoImpressao &destino, const TOpcoesListagem &opcoes)
{
    // no dialogs here: an error of the list's own handlers comes back to the caller instead of the error screen
    QString erro;
    // Declared after erro and before the form: on return or throw the form goes first, then the
    // old handler comes back, and only then does the string the handler writes to disappear.
    struct Restaura
    {
        ErrorHandler anterior = CurrentErrorHandler();
        ~Restaura() { SetErrorHandler(anterior); }
    } restaura;
    SetErrorHandler([&erro](QObject *, const std::exception &e) {
        // The first error is kept, as later ones may be mere consequences of it.
        if (erro.isEmpty())
            erro = ErrorMessage(e);
    });
    auto falhou = [&erro] {
        if (!erro.isEmpty())
            throw Exception(erro);
    };
    // the list as it opens, not shown to anyone
    TF_Balanca lista;
    lista.setAttribute(Qt::WA_DontShowOnScreen);
    lista.show();
    QApplication::processEvents();
    falhou();
    // the company the list offers: only those the user may work with
    if (lista.DBLookupComboBox1->KeyValue().isNull())
        throw Exception(TF_BalancaRelatorio::tr("Usuário sem permissão na empresa %1.").arg(EmpresaAtual().toString()));
    if (opcoes.categoria > 0 && !lista.DBLookupComboBox2->chooseKey(opcoes.categoria))
        throw Exception(TF_BalancaRelatorio::tr("Categoria %1 não cadastrada.").arg(opcoes.categoria));
    if (opcoes.de.isValid())
        lista.AdrockDateTimeEdit1->setDate(opcoes.de);
    if (opcoes.ate.isValid())
        lista.AdrockDateTimeEdit2->setDate(opcoes.ate);
    {
        // With signals blocked the tab changes without running handlers tied to it; the explicit
        // search below then loads the rows with every option already set.
        const QSignalBlocker bloqueio(lista.PageControl1);
        lista.PageControl1->setCurrentIndex(opcoes.aba);
    }
    lista.B_LocalizaClick();
    falhou();
    if (!lista.MainTable->Active())
        throw Exception(TF_BalancaRelatorio::tr("A lista de pesagens não foi aberta."));
    // The selection is read after the search, and the form must stay alive until the report has
    // been emitted because its query supplies the rows.
    TF_BalancaRelatorio relatorio(lista.MainTable, lista.selecaoListagem());
    EmiteRelatorio(relatorio, destino, TF_BalancaRelatorio::tr("Listagem de pesagens"));
    lista.hide();
}
