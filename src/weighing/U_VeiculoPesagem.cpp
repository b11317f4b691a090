/*
 * Fills the weighing being edited from its plate, and searches or describes the gate entry tied to
 * it. Each function works on the dataset's current row and runs a query with bound parameters. The
 * plate lookup and the description write into the edit buffer, while the search only returns the
 * chosen code. Nothing here posts the record.
 */
#include "U_VeiculoPesagem.h"

#include "C_PesquisaGlobal5.h"
#include "DbError.h"
#include "TQuery.h"
#include "U_CamposPesagem.h"
#include "U_Mensagem.h"
#include "U_PesagemSQL.h"
#include "U_RegrasPesagem.h"
#include "U_RotinasTela.h"

#include <memory>

namespace {

// The texts belong to the detail screen.
struct Textos
{
    Q_DECLARE_TR_FUNCTIONS(TF_BalancaDetalhe)
};

// Field writes need the dataset in dsEdit or dsInsert. Edit is called only outside both, so a
// record being inserted stays an insert.
void editando(TQuery &pesagem)
{
    if (pesagem.State() != dsEdit && pesagem.State() != dsInsert)
        pesagem.Edit();
}

} // namespace

namespace VeiculoPesagem {

TResultadoPlaca consultaPlaca(TQuery &pesagem)
{
    TField &placa = pesagem.FieldByName(campos::Placa);
    const TField &uf = pesagem.FieldByName(campos::UfPlaca);
    // A null or blank state searches by plate alone. The same flag picks the SQL and decides
    // whether UF_PLACA is bound, so the two must stay in step.
    const bool comUF = !uf.IsNull() && !uf.AsString().isEmpty();
    TQuery q;
    q.SQL() = PesagemSQL::consultaPlaca(comUF);
    // Only the search value is normalized: a plate typed as "abc 1234" is looked up as "ABC1234"
    // while the field keeps its text.
    QString numero = placa.AsString();
    numero.remove(QLatin1Char(' '));
    q.ParamByName(QStringLiteral("NUMERO_PLACA")).setAsString(numero.toUpper());
    if (comUF)
        q.ParamByName(QStringLiteral("UF_PLACA")).setAsString(uf.AsString());
    {
        TBusyCursor busy;
        q.Open();
    }
    editando(pesagem);
    if (q.IsEmpty()) {
        pesagem.FieldByName(campos::TaraVeiculo).setAsFloat(0);
        for (const QString &c : {campos::MarcaCaminhao, campos::Transportadora, campos::Motorista})
            pesagem.FieldByName(c).Clear();
        return TResultadoPlaca::SemVeiculo;
    }
    // The first row marked "A" wins and later ones are not read, so the query's row order matters
    // when several are active.
    for (q.First(); !q.Eof(); q.Next()) {
        if (q.FieldByName(QStringLiteral("ATIVO_INATIVO")).AsString() != QLatin1String("A"))
            continue;
        pesagem.FieldByName(campos::TaraVeiculo).setAsFloat(q.FieldByName(QStringLiteral("TARA_KG")).AsFloat());
        const struct
        {
            const QString &campo;
            const char *origem;
        } dados[] = {{campos::MarcaCaminhao, "MARCA"},
                     {campos::Transportadora, "PROPRIETARIO"},
                     {campos::Motorista, "NOME_MOTORISTA"}};
        for (const auto &d : dados) {
            // a value that came with the weighing stays; one typed or filled during this edit is replaced
            if (RegrasPesagem::valorSubstituivel(pesagem, d.campo))
                pesagem.FieldByName(d.campo).setValue(q.FieldByName(QString::fromLatin1(d.origem)).Value());
        }
        return TResultadoPlaca::Ativo;
    }
    // Reached only when rows came back and none was "A"; make, carrier and driver keep their
    // values here.
    MensagemInformacao(Textos::tr("Veículo encontra-se Inativo no sistema. Verifique!"));
    placa.Clear();
    pesagem.FieldByName(campos::TaraVeiculo).setAsFloat(0);
    return TResultadoPlaca::Inativo;
}

QVariant pesquisaControleVeiculo(TQuery &pesagem, QWidget *parent)
{
    const QString placa = pesagem.FieldByName(campos::Placa).AsString();
    if (placa.trimmed().isEmpty()) {
        MensagemAdvertencia(Textos::tr("Informe a placa!"));
        Abort();
    }
    TF_PesquisaGlobal5 *pesquisa = F_PesquisaGlobal5;
    std::unique_ptr<TF_PesquisaGlobal5> propria;
    if (!pesquisa) {
        propria = std::make_unique<TF_PesquisaGlobal5>(parent);
        pesquisa = propria.get();
    }
    // plate, company and weighing go to the server as bound values, never inside the statement; the dialog's
    // query keeps them when it wraps the statement
    const QStringList sql = PesagemSQL::pesquisaControleVeiculo();
    TQuery *q = pesquisa->Query;
    q->Close();
    // The statement is set before Open gets the same text, so that its parameters exist to be
    // bound.
    q->SQL() = sql;
    q->ParamByName(QStringLiteral("PLACA_VEICULO")).setAsString(placa);
    q->ParamByName(QStringLiteral("CODIGO_EMPRESA")).setAsFloat(pesagem.FieldByName(campos::CodigoEmpresa).AsFloat());
    q->ParamByName(QStringLiteral("ID_PESAGEM")).setAsFloat(pesagem.FieldByName(campos::Numero).AsFloat());
    const QVariant codigo = pesquisa->Open(sql.join(QLatin1Char('\n')), 1, 2, 3, pgWordSearch);
    return codigo.isValid() && !codigo.isNull() ? codigo : QVariant();
}

void descricaoControleVeiculo(TQuery &pesagem, const QString &texto)
{
    TField &descricao = pesagem.FieldByName(campos::DescricaoControle);
    editando(pesagem);
    if (texto.trimmed().isEmpty() || texto.trimmed() == QLatin1String("0")) {
        descricao.Clear();
        return;
    }
    TQuery q;
    q.SQL() = PesagemSQL::descricaoControleVeiculo();
    // The number looked up is the field's, not texto, so the field must already hold the typed
    // entry; texto only decides the empty case.
    q.ParamByName(QStringLiteral("SEQUENCIAL_CONTROLE_VEICULO"))
        .setAsFloat(pesagem.FieldByName(campos::SequencialControleVeiculo).AsFloat());
    q.ParamByName(QStringLiteral("ID_PESAGEM")).setAsFloat(pesagem.FieldByName(campos::Numero).AsFloat());
    q.Open();
    if (q.IsEmpty()) {
        // the refused number does not stay: the entry goes back to what the weighing had
        TField &controle = pesagem.FieldByName(campos::SequencialControleVeiculo);
        // Must come before Abort, which throws: if the row was loaded with 12 and 99 was typed,
        // the field returns to 12.
        controle.setValue(controle.OldValue());
        descricao.Clear();
        MensagemAdvertencia(Textos::tr("Controle de Veículo não cadastrado no Sistema!"));
        Abort();
    }
    descricao.setAsString(q.FieldByName(QStringLiteral("DESCRICAO_CONTROLE")).AsString());
}

} // namespace VeiculoPesagem
