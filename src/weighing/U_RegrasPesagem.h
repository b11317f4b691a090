#pragma once

#include <QString>
#include <QVariant>
#include <functional>

class TQuery;

// What the weighing record rules read from the list screen and from the detail screen in front.
struct TContextoPesagem
{
    // the category selected on the list
    double idCategoria = 0;
    double confereFaturamentoCategoria = 0;
    int informaClassificacaoGraos = 0;
    double codigoEmpresa = 0;
    // company parameters (Q_Parametros, Q_ParametrosVenda)
    int obrigatorioEntradaVeiculo = 0;
    QVariant idAutoTextoTaraLogistica;
    QString assuntoTaraLogistica;
    QString mensagemTaraLogistica;
    QString emailDestTaraLogistica;
    // last load difference computed by a detail screen
    double nDiferencaPeso = 0;
    // the detail screen: the tare justification is open for typing; the plate's state combo is shown
    bool justificativaEditavel = false;
    bool ufVisivel = false;
    std::function<void()> focarJustificativa;
};

// Rules applied around a weighing record of the list's dataset: the values a new weighing starts with,
// the checks before it is saved, the writes after, what a deletion removes, and cancellation.
namespace RegrasPesagem {

void NovaPesagem(TQuery &mainTable, const TContextoPesagem &ctx);

// Checks in order; the first that fails shows its message (or none) and aborts.
void AntesGravar(TQuery &mainTable, const TContextoPesagem &ctx);
// Writes after the record was posted to the cache: the load-list difference, in the save's transaction, and the
// tare notification, committed at once.
void DepoisGravar(TQuery &mainTable, const TContextoPesagem &ctx);
// Removes the items of the weighing being deleted (inside the deletion's transaction).
void AntesExcluir(TQuery &mainTable);
// Asks, checks and cancels the current (closed) weighing; true when it was cancelled.
bool Cancelar(TQuery &mainTable);

bool verificaRomaneioFaturado(double idPesagem);
// Holds the plate until the transaction ends, then refuses when another open weighing of it exists.
void verificaPesagemAberta(const QString &placa, double idPesagem);
void verificaRomaneioExpedido(double idPesagem);
void reiniciaDivergenciaRomaneio(double idPesagem, double diferencaPeso);
void gerarNotify(
    TQuery &mainTable, const TContextoPesagem &ctx, double pesoVeiculo, double pesagemTara, double diferenca);

// The notification body: placeholders replaced without regard to letter case.
QString corpoNotificacao(const QString &modelo,
                         double diferenca,
                         double pesoVeiculo,
                         double pesagemTara,
                         const QString &placa,
                         const QString &motivo);

// True when a field's value differs from its value before the edit (a null against a value differs).
bool valorAlterado(TQuery &mainTable, const QString &campo);

} // namespace RegrasPesagem

// Vehicle data and exit/entry items of a weighing.
namespace RegrasPesagem {

// True when the plate lookup may fill a field: it is empty or holds another value than the one it was loaded
// with (a value typed or filled during this edit is replaced; a loaded one stays; a new record loaded none).
bool valorSubstituivel(const TQuery &dataSet, const QString &campo);

// The text shown for a figure of the weighing on row `linha` (-1: the current record, edit buffer included):
// blank where there is nothing to compare (net weight without gross weight, load difference without load
// lists, tare difference without the vehicle's tare: the base figure null or 0); the stored value stays.
QString textoExibido(const TQuery &dataSet, int linha, const QString &campo, const QString &texto);
// Refuses a new item while the newest item of an opened item query lacks its entry weight or any item is divergent
// without a justification.
void verificaNovoItem(TQuery &itens);
// Checks of an item before it is posted, in order, against the weighing's tare; the first that fails warns and
// aborts. Fills the entry user when an entry weight came without one. A new item posted inside a save holds its
// weighing until the save ends and checks the weighing's items again, so two workstations cannot both add one.
void AntesGravarItem(TQuery &item, double tara);
// Applies a posted item at once: in its own transaction when none is open (a failure drops the cached change and
// propagates), else left to the save that holds the transaction (it applies and commits it).
void AplicarItem(TQuery &item);

} // namespace RegrasPesagem
