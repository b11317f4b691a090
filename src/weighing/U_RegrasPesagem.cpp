/*
 * Applies the business rules around a truck weighing and its items: defaults for a new row, checks
 * before a save, side effects after it, deletion, cancellation and the tare notification. A save
 * passes the same row and TContextoPesagem through AntesGravar and then DepoisGravar; a broken
 * rule leaves through a refusal that does not return, so later steps can count on the earlier
 * ones. Checks that lock something hold only as long as the caller's transaction, so they belong
 * inside it. Cancelar and the notification insert commit on their own instead. Items follow the
 * same pattern, with AntesGravarItem checking and AplicarItem sending the cached changes.
 */
#include "U_RegrasPesagem.h"

#include "DbError.h"
#include "Formats.h"
#include "TQuery.h"
#include "U_CamposPesagem.h"
#include "U_Mensagem.h"
#include "U_PesagemSQL.h"
#include "U_Rotinas.h"

#include <QCoreApplication>
#include <QDate>
#include <QLocale>

namespace RegrasPesagem {

namespace {

// Tells whether the statement gives at least one row; the row itself is thrown away. bind runs
// between Prepare and Open, so it should do no more than set parameters. Database errors pass
// through to the caller, which verificaPesagemAberta needs to recognise a held plate.
bool temLinha(const QStringList &sql, const std::function<void(TQuery &)> &bind)
{
    TQuery q;
    q.SQL() = sql;
    q.Prepare();
    bind(q);
    q.Open();
    return !q.IsEmpty();
}

// Runs one statement that commits by itself, whatever the caller's transaction does.
void executaAutonomo(const QStringList &sql, const std::function<void(TQuery &)> &bind)
{
    // The query is tied to the database object the callback receives. Left on the default one, the
    // statement would not belong to the step that commits by itself.
    TDatabase::byName(QStringLiteral("Data_Base")).ExecuteSelfCommitting([&](TDatabase &db) {
        TQuery q;
        q.setDatabase(&db);
        q.SQL() = sql;
        bind(q);
        q.ExecSQL();
    });
}

// Checks run inside the save's transaction: it ends before the box waits for the operator.
[[noreturn]] void recusa(TMsgDlgType tipo, const QString &texto)
{
    Recusa(texto, tipo);
}

} // namespace

// Compares the loaded and the current value as numbers, so it suits numeric fields only: two
// different texts that are not numbers both convert to 0 and would count as equal. Null is kept
// apart from zero: null to 0 is a change, null to null is not, and 15000 to 15000 is not.
bool valorAlterado(TQuery &mainTable, const QString &campo)
{
    const TField &f = mainTable.FieldByName(campo);
    const QVariant antes = f.OldValue();
    const QVariant agora = f.Value();
    const bool antesNulo = antes.isNull() || !antes.isValid();
    const bool agoraNulo = agora.isNull() || !agora.isValid();
    // Handled before the conversion because a null variant converts to 0, which would hide a value
    // going from null to 0 or back.
    if (antesNulo || agoraNulo)
        return antesNulo != agoraNulo;
    return antes.toDouble() != agora.toDouble();
}

// Fills a freshly inserted row from the category and company in ctx; nothing is sent to the
// weighing table here. The number is fetched now rather than at the save because AntesGravar
// already needs it, for example to leave this weighing out of the search for other open ones.
void NovaPesagem(TQuery &mt, const TContextoPesagem &ctx)
{
    mt.FieldByName(campos::Numero).setAsFloat(ProximoSequencial(QStringLiteral("KAVRO_PEC.SQ_PESAGEM")));
    mt.FieldByName(campos::IdCategoriaPesagem).setAsFloat(ctx.idCategoria);
    mt.FieldByName(campos::ConfereFaturamento).setAsFloat(ctx.confereFaturamentoCategoria);
    mt.FieldByName(campos::CodigoEmpresa).setAsFloat(ctx.codigoEmpresa);
    // Date of the workstation's clock, at the start of the day and without the time, which fits
    // the list's filter by inclusive creation dates.
    mt.FieldByName(campos::DataCriacao).setAsDateTime(QDate::currentDate().startOfDay());
    // Weights start at zero rather than null because the rules in AntesGravar read zero as not
    // weighed yet: they test for a gross weight above 0 and for a tare other than 0.
    for (const QString &campo : {campos::PesoBruto,
                                 campos::PesoBrutoParcial,
                                 campos::Tara,
                                 campos::TaraColuna,
                                 campos::Liquido,
                                 campos::Umidade,
                                 campos::ArdAvar,
                                 campos::Impureza,
                                 campos::Esverdeado,
                                 campos::DiferencaTara,
                                 campos::TaraVeiculo})
        mt.FieldByName(campo).setAsFloat(0);
    mt.FieldByName(campos::Usuario).setAsString(UsuarioBanco());
}

// Blanks a calculated figure while the value it is derived from is null or zero, so the screen
// shows no misleading result. With a gross weight of 0 the net weight shows as empty; with 28000
// the given text comes back unchanged. Fields outside the table keep their text.
QString textoExibido(const TQuery &dataSet, int linha, const QString &campo, const QString &texto)
{
    // the figure and what it needs; the server gives unquoted names in lower case
    static const QList<QPair<QString, QString>> base = {
        {campos::Liquido, campos::PesoBruto},
        {campos::DiferencaCarga, campos::PesoCarregado},
        {campos::DiferencaTara, campos::TaraVeiculo},
    };
    for (const auto &b : base) {
        if (campo.compare(b.first, Qt::CaseInsensitive) != 0)
            continue;
        // A dataset opened without the base field gives no ground for hiding the figure, so the
        // text stays.
        const TField *f = dataSet.FindField(b.second);
        if (!f)
            return texto;
        // A negative linha means the current record; otherwise the cell is read straight from that
        // row, without moving the cursor.
        const QVariant v = linha < 0 ? f->Value() : dataSet.cellValue(linha, f->Index());
        return v.isNull() || v.toDouble() == 0 ? QString() : texto;
    }
    return texto;
}

// One invoiced order is enough for true, even when the weighing's other orders are still open.
bool verificaRomaneioFaturado(double idPesagem)
{
    return temLinha(PesagemSQL::romaneioFaturado(),
                    [&](TQuery &q) { q.ParamByName(QStringLiteral("ID_PESAGEM")).setAsFloat(idPesagem); });
}

// Refuses when the plate has another open weighing, and leaves the plate held when it returns
// normally. Call it inside the save's transaction: without one the hold would end before the
// write, and two stations could both find the plate free.
void verificaPesagemAberta(const QString &placa, double idPesagem)
{
    // check and write are one step: the plate stays held until the save's transaction ends. The lock goes in the
    // same round trip as the check, which runs after it with a snapshot of its own.
    bool aberta = false;
    // The try covers the check as well as the lock, because the queued lock is only sent along
    // with the check and its failure can surface there. SQLSTATE 55P03 is PostgreSQL's "lock not
    // available"; other database errors go on to the caller.
    try {
        TQuery trava;
        trava.SQL() = PesagemSQL::bloquearPlaca();
        trava.Prepare();
        trava.ParamByName(QStringLiteral("PLACA")).setAsString(placa);
        trava.EnfileiraSQL();
        aberta = temLinha(PesagemSQL::pesagemAberta(), [&](TQuery &q) {
            q.ParamByName(QStringLiteral("PLACA")).setAsString(placa);
            q.ParamByName(QStringLiteral("ID_PESAGEM")).setAsFloat(idPesagem);
        });
    } catch (const EDatabaseError &e) {
        // another workstation holds the plate (its save is waiting on its operator)
        if (e.sqlState() != QLatin1String("55P03"))
            throw;
        recusa(mtWarning,
               QCoreApplication::translate("RegrasPesagem",
                                           "Outra estação está gravando uma pesagem deste caminhão. Tente novamente."));
    }
    if (aberta)
        recusa(mtError,
               QCoreApplication::translate("RegrasPesagem",
                                           "Operação não Permitida! Já existe uma pesagem aberta para este caminhão!"));
}

// Two separate refusals: no order at all is linked to the weighing through a load list, or at
// least one linked order has not been shipped.
void verificaRomaneioExpedido(double idPesagem)
{
    TQuery q;
    q.SQL() = PesagemSQL::pedidosRomaneio();
    q.Prepare();
    q.ParamByName(QStringLiteral("ID_PESAGEM")).setAsFloat(idPesagem);
    q.Open();
    if (q.IsEmpty())
        recusa(mtError,
               QCoreApplication::translate(
                   "RegrasPesagem",
                   "Não foi localizado nenhum Romaneio ligado a este caminhão! Verifique se foi digitado a "
                   "placa do caminhão no Romaneio!"));
    // The statement sorts orders not shipped first, so the first row answers for the whole set.
    // Flags 0, 1, 1 refuse and name the first order; flags 1, 1 pass. A change to that sort order
    // would break this test.
    if (q.FieldByName(QStringLiteral("EXPEDIDO")).AsFloat() == 0)
        recusa(mtError,
               QCoreApplication::translate("RegrasPesagem", "Existem pedidos que não foram expedidos! (%1)")
                   .arg(q.FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO")).AsString()));
}

// Stores the new difference on the weighing's load lists and drops their release in the same
// statement, so a divergence accepted for the old weight has to be released again for the new one.
void reiniciaDivergenciaRomaneio(double idPesagem, double diferencaPeso)
{
    // in the save's transaction: the load lists keep their release unless the weighing's new weight is stored
    TQuery q;
    q.SQL() = PesagemSQL::reiniciarDivergenciaRomaneio();
    q.Prepare();
    q.ParamByName(QStringLiteral("DIFERENCA_PESO")).setAsFloat(diferencaPeso);
    q.ParamByName(QStringLiteral("ID_PESAGEM")).setAsFloat(idPesagem);
    q.ExecSQL();
}

// Returning normally means the row may be stored. Steps 1, 5 and 8 ask the server; the others look
// only at the row and ctx. The invoiced flag from step 1 is used again in step 4. Step 6 needs
// both weights: tare 12000 with gross 0 passes as a half-finished weighing, tare 12000 with gross
// 11500 is refused, and equal weights pass with a net of 0.
void AntesGravar(TQuery &mt, const TContextoPesagem &ctx)
{
    const double id = mt.FieldByName(campos::Numero).AsFloat();
    const double bruto = mt.FieldByName(campos::PesoBruto).AsFloat();
    const double tara = mt.FieldByName(campos::Tara).AsFloat();

    // 1. an invoiced weighing keeps both weights; a weighing not yet stored has no load list (they refer to it)
    const bool faturado = mt.UpdateStatus() != usInserted && verificaRomaneioFaturado(id);
    // A missing weight on an invoiced weighing stops the save here with no text given; a changed
    // weight that is still positive gets past this line and is refused with a message in step 4.
    if (faturado && (bruto <= 0 || tara <= 0))
        Abort();

    // 2. tare outside the vehicle's tolerance needs a justification
    if (ctx.justificativaEditavel && mt.FieldByName(campos::JustificativaTara).AsString().isEmpty())
        Recusa(QCoreApplication::translate("RegrasPesagem",
                                           "É necessário justificar a diferença de peso da tara, por favor verifique!"),
               mtError,
               ctx.focarJustificativa);

    // 3. grain classification
    if (ctx.informaClassificacaoGraos == 1 && bruto > 0) {
        // Only null counts as not informed, so 0 is a valid reading. The loop is reached only once
        // there is a gross weight, which lets a truck be saved with its tare alone before the
        // grain is classified.
        for (const QString &campo : {campos::Umidade, campos::ArdAvar, campos::Impureza, campos::Esverdeado})
            if (mt.FieldByName(campo).IsNull())
                recusa(mtError,
                       QCoreApplication::translate("RegrasPesagem",
                                                   "É necessário informar TODOS os campos de classificação de grãos!"));
    }

    // 4. invoiced: the weights may no longer change
    if (faturado && (valorAlterado(mt, campos::Tara) || valorAlterado(mt, campos::PesoBruto)))
        recusa(mtInformation,
               QCoreApplication::translate("RegrasPesagem",
                                           "Atenção! A Pesagem não pode ser alterada, romaneio %1 já foi faturado.")
                   .arg(mt.FieldByName(campos::Numero).AsString()));

    // 5. weighings compared with the shipments
    if (mt.FieldByName(campos::ConfereFaturamento).AsFloat() == 1) {
        // The open-weighing check runs on every save of such a weighing, but shipped orders are
        // demanded only with a gross weight. A save with tare 9000 and gross 0 therefore passes
        // without any load list, while the later one with gross 28000 needs one whose orders are
        // all shipped.
        verificaPesagemAberta(mt.FieldByName(campos::Placa).AsString(), id);
        if (bruto > 0)
            verificaRomaneioExpedido(id);
    }

    // 6. no negative net weight
    if (tara != 0 && bruto != 0 && bruto - tara < 0)
        recusa(mtWarning,
               QCoreApplication::translate(
                   "RegrasPesagem", "Operação não permitida! O Peso líquido não pode ser menor que zero! Verifique!"));

    // 7. plate form
    if (ctx.ufVisivel) {
        const QString placa = mt.FieldByName(campos::Placa).AsString();
        // Looks at characters 1 to 3 and 5 to 8 and ignores the fourth, which may be a separator.
        // "ABC-1234" gives "ABC" and "1234" and passes, as does "ABC1D23" with "ABC" and "D23";
        // "ABC-" leaves the second part blank and is refused. Only blankness is tested, not
        // letters against digits.
        if (placa.mid(0, 3).trimmed().isEmpty() || placa.mid(4, 4).trimmed().isEmpty())
            recusa(mtWarning,
                   QCoreApplication::translate("RegrasPesagem",
                                               "Atenção! A placa não foi informada corretamente! Por favor verifique"));
    }

    // 8. gate entry: required where the company asks for it; one filled during this edit is checked in any case
    //    (one stored before stays with its weighing once the truck has left)
    const TField &controle = mt.FieldByName(campos::SequencialControleVeiculo);
    // Zero and null both mean that no gate entry was given.
    const bool semControle = controle.IsNull() || controle.AsFloat() == 0;
    if (ctx.obrigatorioEntradaVeiculo == 1 && semControle)
        recusa(mtWarning,
               QCoreApplication::translate("RegrasPesagem",
                                           "Atenção! Obrigatório informar a Entrada do Veículo no Balanção!"));
    // Where the company requires an entry, it is checked on each save. Elsewhere only an entry
    // changed in this edit is checked, so correcting another field of an old weighing does not
    // fail because its entry is no longer free.
    if (!semControle && (ctx.obrigatorioEntradaVeiculo == 1 || valorAlterado(mt, campos::SequencialControleVeiculo))) {
        const bool livre = temLinha(PesagemSQL::controleVeiculoLivre(), [&](TQuery &q) {
            q.ParamByName(QStringLiteral("PLACA")).setAsString(mt.FieldByName(campos::Placa).AsString());
            q.ParamByName(QStringLiteral("CODIGO_EMPRESA")).setAsFloat(mt.FieldByName(campos::CodigoEmpresa).AsFloat());
            q.ParamByName(QStringLiteral("SEQUENCIAL_CONTROLE_VEICULO")).setAsFloat(controle.AsFloat());
            q.ParamByName(QStringLiteral("ID_PESAGEM")).setAsFloat(id);
        });
        if (!livre)
            recusa(mtWarning,
                   QCoreApplication::translate("RegrasPesagem", "Controle de Veículo não cadastrado no Sistema!"));
    }
}

// Depends on the row still having its loaded values and its update status, since both conditions
// compare against them; run after the cached updates are committed, it would see no change of
// gross weight. An exception from here reaches the caller, so a missing sender address can still
// stop the save.
void DepoisGravar(TQuery &mt, const TContextoPesagem &ctx)
{
    // a weighing not yet in the database has no load lists to reset
    if (mt.UpdateStatus() != usInserted && valorAlterado(mt, campos::PesoBruto))
        reiniciaDivergenciaRomaneio(mt.FieldByName(campos::Numero).AsFloat(), ctx.nDiferencaPeso);
    // The same justificativaEditavel flag made AntesGravar demand a justification, so the text is
    // present when the message is built.
    if (mt.FieldByName(campos::DiferencaTara).AsFloat() != 0 && ctx.justificativaEditavel)
        gerarNotify(mt,
                    ctx,
                    mt.FieldByName(campos::TaraVeiculo).AsFloat(),
                    mt.FieldByName(campos::Tara).AsFloat(),
                    mt.FieldByName(campos::DiferencaTara).AsFloat());
}

// Deletes the items ahead of the weighing itself, on the weighing's own database object, so that
// both deletions share one transaction and a rollback brings the items back too.
void AntesExcluir(TQuery &mt)
{
    TQuery q;
    q.setDatabase(&mt.Database());
    q.SQL() = PesagemSQL::excluirItensPesagem();
    q.ParamByName(QStringLiteral("ID_PESAGEM")).setAsFloat(mt.FieldByName(campos::Numero).AsFloat());
    q.ExecSQL();
}

// Fills the placeholders of the template, whatever their letter case; a placeholder that the
// template lacks is simply not used. The reason goes in last, so a placeholder typed inside it
// stays as plain text.
QString corpoNotificacao(const QString &modelo,
                         double diferenca,
                         double pesoVeiculo,
                         double pesagemTara,
                         const QString &placa,
                         const QString &motivo)
{
    // Numbers follow the default locale without thousands separators, at 15 significant digits,
    // which hides binary rounding: in a Brazilian locale 12350.5 reads "12350,5" and 0.1 + 0.2
    // reads "0,3".
    QLocale loc;
    loc.setNumberOptions(QLocale::OmitGroupSeparator);
    auto numero = [&](double v) { return loc.toString(v, 'g', 15); };
    QString corpo = modelo;
    corpo.replace(QStringLiteral("<DIFERENCA_TARA>"), numero(diferenca), Qt::CaseInsensitive);
    corpo.replace(QStringLiteral("<TARA_VEICULO>"), numero(pesoVeiculo), Qt::CaseInsensitive);
    corpo.replace(QStringLiteral("<TARA_PESAGEM>"), numero(pesagemTara), Qt::CaseInsensitive);
    corpo.replace(QStringLiteral("<PLACA_VEICULO>"), placa, Qt::CaseInsensitive);
    corpo.replace(QStringLiteral("<MOTIVO_LIBERACAO>"), motivo, Qt::CaseInsensitive);
    return corpo;
}

// Writes the tare notification as a row in the database. The two kinds of failure differ on
// purpose in their effect: a missing sender refuses the save, while a failed insert only leaves a
// warning.
void gerarNotify(TQuery &mt, const TContextoPesagem &ctx, double pesoVeiculo, double pesagemTara, double diferenca)
{
    // A null or zero template id means no notification is set up, and the save goes on silently.
    if (ctx.idAutoTextoTaraLogistica.isNull() || ctx.idAutoTextoTaraLogistica.toDouble() == 0)
        return;
    // Only the first row is used, and the statement puts the process's default sender ahead of the
    // user's own addresses.
    TQuery remetente;
    remetente.SQL() = PesagemSQL::remetenteNotificacao();
    remetente.ParamByName(QStringLiteral("USUARIO")).setAsString(UsuarioBanco().trimmed());
    remetente.Open();
    if (remetente.IsEmpty())
        recusa(mtWarning,
               QCoreApplication::translate("RegrasPesagem",
                                           "Email do Remetente não configurado para envio das Divergências de Taras, "
                                           "verifique as configurações no \"Notify\"!"));
    const QString corpo = corpoNotificacao(ctx.mensagemTaraLogistica,
                                           diferenca,
                                           pesoVeiculo,
                                           pesagemTara,
                                           mt.FieldByName(campos::Placa).AsString(),
                                           mt.FieldByName(campos::JustificativaTara).AsString());
    // The insert commits by itself, so its failure leaves the weighing's transaction usable. The
    // other side of this is that a notification already written stays even when the save is rolled
    // back afterwards.
    try {
        const double id = ProximoSequencial(QStringLiteral("KAVRO.SQ_NOTIFICACAO"));
        executaAutonomo(PesagemSQL::inserirNotificacao(), [&](TQuery &q) {
            q.ParamByName(QStringLiteral("ID_NOTIFICACAO")).setAsFloat(id);
            q.ParamByName(QStringLiteral("REMETENTE"))
                .setValue(remetente.FieldByName(QStringLiteral("REMETENTE")).Value());
            q.ParamByName(QStringLiteral("DESTINATARIO")).setAsString(ctx.emailDestTaraLogistica);
            q.ParamByName(QStringLiteral("ASSUNTO")).setAsString(ctx.assuntoTaraLogistica);
            q.ParamByName(QStringLiteral("MENSAGEM")).setAsString(corpo);
            q.ParamByName(QStringLiteral("CHAVE")).setAsFloat(mt.FieldByName(campos::Numero).AsFloat());
            q.ParamByName(QStringLiteral("CODIGO_EMPRESA")).setAsFloat(mt.FieldByName(campos::CodigoEmpresa).AsFloat());
        });
    } catch (const std::exception &) {
        // the save goes on: told once its transaction has ended
        mt.Database().AposTransacao(
            [] { MensagemAdvertencia(QCoreApplication::translate("RegrasPesagem", "Erro no Envio de Email!")); });
    }
}

// Returns false only when the operator does not confirm; a weighing already linked to something
// ends in a refusal, not in false. The dataset is only read, so its row still shows the old state
// after a true result until it is loaded again.
bool Cancelar(TQuery &mt)
{
    const double id = mt.FieldByName(campos::Numero).AsFloat();
    const QString numero = mt.FieldByName(campos::Numero).AsString();
    if (Confirma(QCoreApplication::translate("RegrasPesagem", "Confirma o cancelamento da Pesagem %1?").arg(numero))
        != mrYes)
        return false;
    // the checks and the cancellation are one step: the weighing is held while nothing may be linked to it; a
    // refusal ends that step before its message waits for the operator
    const QString usuario = UsuarioBanco();
    // Carries the refusal text out of the callback. Leaving the callback by a plain return ends
    // the self-committing step with nothing changed and the row lock gone; the message is raised
    // only after that.
    QString recusada;
    TDatabase::byName(QStringLiteral("Data_Base")).ExecuteSelfCommitting([&](TDatabase &d) {
        // Opens a statement for this weighing on the callback's own database object. The lock, the
        // checks and the cancellation must all run there, or the lock would not cover them.
        auto abre = [&](TQuery &q, const QStringList &sql) {
            q.setDatabase(&d);
            q.SQL() = sql;
            q.ParamByName(QStringLiteral("ID_PESAGEM")).setAsFloat(id);
            q.Open();
            return !q.IsEmpty();
        };
        // Must come before the checks. Without the hold, another session could link a load list
        // between the check and the cancellation. Its result is ignored; only the lock matters.
        TQuery trava;
        abre(trava, PesagemSQL::travarPesagem());
        TQuery q;
        if (abre(q, PesagemSQL::romaneiosPesagem())) {
            recusada =
                QCoreApplication::translate(
                    "RegrasPesagem", "Não foi possível cancelar a Pesagem porque ela já está vinculada ao Romaneio %1!")
                    .arg(q.FieldByName(QStringLiteral("ROMANEIO")).AsString());
            return;
        }
        // The same query object is used for the next statement, so its finished result is closed
        // first.
        q.Close();
        if (abre(q, PesagemSQL::recepcoesPesagem())) {
            recusada =
                QCoreApplication::translate(
                    "RegrasPesagem",
                    "Não foi possível cancelar a Pesagem porque ela já está vinculada a Recepção de Produtos %1!")
                    .arg(q.FieldByName(QStringLiteral("ID_RECEPCAO_PRODUTO")).AsString());
            return;
        }
        q.Close();
        if (abre(q, PesagemSQL::notasSaidaPesagem())) {
            recusada =
                QCoreApplication::translate(
                    "RegrasPesagem",
                    "Não foi possível cancelar a Pesagem porque ela já está vinculada a Nota de Saída %1, de %2!")
                    .arg(q.FieldByName(QStringLiteral("NOTA_SAIDA")).AsString(),
                         q.FieldByName(QStringLiteral("DATA_EMISSAO")).AsString());
            return;
        }
        // Reached only when load lists, receptions and outbound invoices all came back empty, with
        // the weighing still held.
        TQuery c;
        c.setDatabase(&d);
        c.SQL() = PesagemSQL::cancelarPesagem();
        c.ParamByName(QStringLiteral("USUARIO")).setAsString(usuario);
        c.ParamByName(QStringLiteral("ID_PESAGEM")).setAsFloat(id);
        c.ExecSQL();
    });
    if (!recusada.isEmpty())
        recusa(mtWarning, recusada);
    return true;
}

} // namespace RegrasPesagem

namespace RegrasPesagem {

// Tells whether a field's value may be overwritten. Only a stored value left untouched is
// protected: with "12000" loaded, a field still at "12000" gives false, while one changed to
// "12500" in this edit gives true. Blank fields and fields that had no loaded value also give
// true.
bool valorSubstituivel(const TQuery &dataSet, const QString &campo)
{
    const TField &f = dataSet.FieldByName(campo);
    if (f.IsNull() || f.AsString().trimmed().isEmpty())
        return true;
    const QVariant carregado = f.OldValue();
    if (!carregado.isValid() || carregado.isNull())
        return true;
    // Compared as text, so this also works for fields that are not numeric, unlike valorAlterado.
    return TField::variantToString(carregado) != f.AsString();
}

// Decides whether another item may be added to the weighing; having no items is fine. It walks the
// dataset it is given and leaves the cursor at the end, so a caller that needs its position must
// restore it.
void verificaNovoItem(TQuery &itens)
{
    if (itens.IsEmpty())
        return;
    // The items come newest first, so this is the latest one. An exit weight of 5000 with an entry
    // weight of 0 blocks a new item; older rows are not tested for this.
    itens.First();
    // also run inside an item's save, which holds the weighing: a refusal ends that transaction first
    if (itens.FieldByName(QStringLiteral("PESO_SAIDA")).AsFloat() != 0
        && itens.FieldByName(QStringLiteral("PESO_ENTRADA")).AsFloat() == 0)
        Recusa(QCoreApplication::translate("TF_BalancaDetalhe",
                                           "Atenção! Possui um registro de saída sem o peso de Entrada!"));
    // Every item is examined here, not just the latest: one divergent row with a blank
    // justification is enough to refuse.
    for (itens.First(); !itens.Eof(); itens.Next()) {
        if (itens.FieldByName(QStringLiteral("DIVERGENTE")).AsFloat() != 0
            && itens.FieldByName(QStringLiteral("JUSTIFICATIVA")).AsString().trimmed().isEmpty())
            Recusa(QCoreApplication::translate("TF_BalancaDetalhe",
                                               "Atenção! É necessário justificar o ultimo registro divergente!"));
    }
}

// Checks one item before it is written, then, for a new item inside a transaction, repeats
// verificaNovoItem on what the database holds. A weight of 0 counts as not weighed, so its user
// and date are not asked for.
void AntesGravarItem(TQuery &item, double tara)
{
    auto peso = [&](const char *nome) { return item.FieldByName(QString::fromLatin1(nome)).AsFloat(); };
    auto nulo = [&](const char *nome) { return item.FieldByName(QString::fromLatin1(nome)).IsNull(); };
    if (tara > peso("PESO_SAIDA"))
        Recusa(
            QCoreApplication::translate("TF_BalancaDetalhe", "Atenção! O peso de Saída não pode ser menor que a Tara"));
    // A missing entry user is filled in with the connected one, whereas a missing date is refused
    // in the next steps.
    if (peso("PESO_ENTRADA") != 0 && nulo("USUARIO_ENTRADA"))
        item.FieldByName(QStringLiteral("USUARIO_ENTRADA")).setAsString(UsuarioBanco());
    if (peso("PESO_ENTRADA") != 0 && nulo("DATA_ENTRADA"))
        Recusa(QCoreApplication::translate("TF_BalancaDetalhe", "Atenção! É Necessário informar a Data Entrada!"));
    if (peso("PESO_SAIDA") != 0 && nulo("DATA_SAIDA"))
        Recusa(QCoreApplication::translate("TF_BalancaDetalhe", "Atenção! É Necessário informar a Data Saída!"));
    // Edits of existing items need no second look at the others. Outside a transaction the lock
    // below would end with its own statement and protect nothing.
    if (item.State() != dsInsert || !item.Database().InTransaction())
        return;
    const double id = peso("ID_PESAGEM");
    // Lock first, read second: sessions adding items to the same weighing pass here one at a time,
    // and the fresh read also finds items another workstation has stored since the screen was
    // loaded.
    TQuery trava;
    trava.setDatabase(&item.Database());
    trava.SQL() = PesagemSQL::travarPesagem();
    trava.ParamByName(QStringLiteral("ID_PESAGEM")).setAsFloat(id);
    trava.Open();
    TQuery itens;
    itens.setDatabase(&item.Database());
    itens.SQL() = PesagemSQL::itensPesagem();
    itens.ParamByName(QStringLiteral("id_pesagem")).setAsFloat(id);
    itens.Open();
    verificaNovoItem(itens);
}

// Sends the cached item changes at once when no transaction is open. Inside one it does nothing,
// and the changes stay cached for whoever runs that transaction to apply.
void AplicarItem(TQuery &item)
{
    if (item.Database().InTransaction())
        return;
    try {
        item.ApplyUpdates();
    } catch (...) {
        // Drops the rejected changes so that the next ApplyUpdates does not send them again; the
        // caller still receives the original error.
        item.CancelUpdates();
        throw;
    }
    // Only after a successful apply: it marks the cached changes as stored, otherwise they would
    // remain pending and be sent a second time.
    item.CommitUpdates();
}

} // namespace RegrasPesagem
