/*
 * Supplies the SQL text for truck weighings, their items, load lists, notifications and tickets,
 * plus the translation of some listed values and the display formats. No statement runs here:
 * functions return lines or fill a TUpdateSQL, and the caller binds the named parameters.
 * listaPesagens and filtrarPlaca depend on each other through marker lines and the alias X. XMIN
 * travels out of the selects and back into the update and delete conditions, so a row written
 * meanwhile matches nothing. The row and plate locks last until the transaction ends, so the
 * checks they protect must share that transaction.
 */
#include "U_PesagemSQL.h"

#include "TQuery.h"
#include "U_CamposPesagem.h"
#include "U_Clausulas.h"

#include <QCoreApplication>

namespace PesagemSQL {

namespace {

// Stored column -> dataset field; the order is the order of the insert.
const QList<QPair<const char *, QString>> &colunasPesagem()
{
    // The field names are the quoted aliases of the list query, so a column added here must also
    // be selected in pesagensSelecao under the same name. The cancellation and alteration columns
    // are absent on purpose of this table: saving the dataset leaves them alone, and cancelling
    // goes through cancelarPesagem.
    static const QList<QPair<const char *, QString>> c = {
        {"ID_PESAGEM", campos::Numero},
        {"PLACA", campos::Placa},
        {"UF_PLACA", campos::UfPlaca},
        {"PESO_BRUTO", campos::PesoBruto},
        {"DATA_PESO_BRUTO", campos::DataPesoBruto},
        {"TARA", campos::Tara},
        {"DATA_TARA", campos::DataTara},
        {"PESO_LIQUIDO", campos::Liquido},
        {"ID_CATEGORIA_PESAGEM", campos::IdCategoriaPesagem},
        {"DATA_CRIACAO", campos::DataCriacao},
        {"OBSERVACAO", campos::Observacao},
        {"CODIGO_EMPRESA", campos::CodigoEmpresa},
        {"USUARIO", campos::Usuario},
        {"TRANSPORTADORA", campos::Transportadora},
        {"MARCA_CAMINHAO", campos::MarcaCaminhao},
        {"MOTORISTA", campos::Motorista},
        {"IDENTIDADE", campos::Identidade},
        {"DIFERENCA_PESO_TARA", campos::DiferencaPesoTara},
        {"USUARIO_DIVERGENCIA_TARA", campos::UsuarioDivergenciaTara},
        {"JUSTIFICATIVA_DIVERGENCIA_TARA", campos::JustificativaDivergenciaTara},
        {"NUMERO_CONTAINER", campos::NumeroContainer},
        {"PLACA_CONTAINER", campos::PlacaContainer},
        {"UF_PLACA_CONTAINER", campos::UfPlacaContainer},
        {"UMIDADE", campos::Umidade},
        {"ARD_AVAR", campos::ArdAvar},
        {"IMPUREZA", campos::Impureza},
        {"ESVERDEADO", campos::Esverdeado},
        {"DOCUMENTO_CONTROLE", campos::DocumentoControle},
        {"JUSTIFICATIVA_TARA", campos::JustificativaTara},
        {"PESO_BRUTO_CONFERENCIA", campos::PesoBrutoConferencia},
        {"PESO_TARA_CONFERENCIA", campos::PesoTaraConferencia},
        {"DATA_CONFERENCIA_BRUTO", campos::DataConferenciaBruto},
        {"DATA_CONFERENCIA_TARA", campos::DataConferenciaTara},
        {"USUARIO_CONFERENCIA_BRUTO", campos::UsuarioConferenciaBruto},
        {"USUARIO_CONFERENCIA_TARA", campos::UsuarioConferenciaTara},
        {"OBSERVACAO_CONFERENCIA", campos::ObservacaoConferencia},
        {"SEQUENCIAL_CONTROLE_VEICULO", campos::SequencialControleVeiculo},
        {"PESO_BRUTO_PARCIAL", campos::PesoBrutoParcial},
        {"DATA_PESO_BRUTO_PARCIAL", campos::DataPesoBrutoParcial},
        {"LOCAL_PESAGEM_PARCIAL", campos::LocalPesagemParcial},
        {"LOCAL_PESAGEM_FINAL", campos::LocalPesagemFinal},
        {"DATA_ENCERRAMENTO_MANUAL", campos::DataEncerramentoManual},
        {"USUARIO_ENCERRAMENTO_MANUAL", campos::UsuarioEncerramentoManual},
    };
    return c;
}

// Quotes a name so that its case, blanks and accents survive, both as a column and after a colon
// as a parameter: Placa gives "Placa" in double quotes. The name must not contain a double quote,
// since none is doubled.
QString campo(const QString &nome)
{
    return QStringLiteral("\"") + nome + QStringLiteral("\"");
}

// The weighings of the list's selection, P being KAVRO_PEC.PESAGEM: company, category, creation dates and the
// situation of the tab; the first line starts with `inicio` (a WHERE or an AND at the caller's indent).
QStringList selecao(const QString &inicio)
{
    // Four characters are taken off to leave room for "AND ", so the conditions line up under the
    // first one. With "   WHERE " (9 characters) the indent is 5, and 5 + 4 puts the text at
    // column 9 again. `inicio` therefore needs at least 4 characters.
    const QString recuo = QString(inicio.size() - 4, QLatin1Char(' '));
    // The situations exclude one another: gross 32000 with tare 0 is 'P', gross 32000 with tare
    // 14000 is 'F', and either of them once cancelled is 'C'. A side not yet weighed is expected
    // as 0, because NULL is neither equal to 0 nor different from it. BETWEEN includes both
    // bounds, so a final date at midnight leaves out what was created later that day.
    return {inicio + QStringLiteral("P.CODIGO_EMPRESA = :CODIGO_EMPRESA"),
            recuo + QStringLiteral("AND P.ID_CATEGORIA_PESAGEM = :CATEGORIA_PESAGEM"),
            recuo + QStringLiteral("AND P.DATA_CRIACAO BETWEEN :DATA_INICIAL AND :DATA_FINAL"),
            recuo
                + QStringLiteral(
                    "AND ((:SITUACAO = 'P' AND COALESCE(P.CANCELADO, 0) = 0 AND (P.PESO_BRUTO = 0 OR P.TARA = 0))"),
            recuo
                + QStringLiteral(
                    "  OR (:SITUACAO = 'F' AND P.PESO_BRUTO <> 0 AND P.TARA <> 0 AND COALESCE(P.CANCELADO, 0) = 0)"),
            recuo + QStringLiteral("  OR (:SITUACAO = 'C' AND P.CANCELADO = 1))")};
}

// The weighings of the selection, read once, with the active vehicle of each plate (E) where there is one.
QStringList pesagensSelecao()
{
    // The optional data hangs on LEFT JOINs, so a weighing without vehicle control, registered
    // vehicle or load summary is still listed, with NULL or the COALESCE value in those columns.
    // The vehicle and load joins give at most one row per weighing; a join that gave more would
    // repeat weighings in the grid.
    QStringList s;
    // The loading status depends on the order of its WHENs: no tare is waiting, then 0 orders
    // dispatched is released, 2 of 5 is loading and 5 of 5 is finished. DIFERENCA_CARGA is net
    // minus loaded, 18000 - 17950 = 50, and stays 0 while nothing is loaded, so that an empty load
    // does not show as a full divergence. The status words and the " - Data Entrada: " label are
    // matched again by the two text functions below, so change them together.
    s << QStringLiteral("  SELECT P.ID_PESAGEM \"Número Pesagem\", P.PLACA \"Placa\", P.UF_PLACA \"UF Placa\",")
      << QStringLiteral("         P.PESO_BRUTO \"Peso Bruto (Kg)\", P.DATA_PESO_BRUTO \"Data Peso Bruto\",")
      << QStringLiteral("         TO_CHAR(P.DATA_PESO_BRUTO, 'HH24:MI') \"Horário Peso\",")
      << QStringLiteral("         P.TARA, P.TARA \"Tara (Kg)\", P.DATA_TARA \"Data Tara\",")
      << QStringLiteral("         TO_CHAR(P.DATA_TARA, 'HH24:MI') \"Horário Tara\", P.PESO_LIQUIDO \"Líquido (Kg)\",")
      << QStringLiteral(
             "         P.ID_CATEGORIA_PESAGEM, P.DATA_CRIACAO, P.OBSERVACAO, P.CODIGO_EMPRESA, P.USUARIO \"Usuário\",")
      << QStringLiteral("         P.TRANSPORTADORA, P.MARCA_CAMINHAO, P.MOTORISTA, P.IDENTIDADE,")
      << QStringLiteral("         P.DIFERENCA_PESO_TARA, P.USUARIO_DIVERGENCIA_TARA, P.JUSTIFICATIVA_DIVERGENCIA_TARA,")
      << QStringLiteral("         P.NUMERO_CONTAINER, P.PLACA_CONTAINER, P.UF_PLACA_CONTAINER,")
      << QStringLiteral(
             "         P.UMIDADE, P.ARD_AVAR, P.IMPUREZA, P.ESVERDEADO, P.DOCUMENTO_CONTROLE, P.JUSTIFICATIVA_TARA,")
      << QStringLiteral("         P.PESO_BRUTO_CONFERENCIA, P.PESO_TARA_CONFERENCIA, P.DATA_CONFERENCIA_BRUTO,")
      << QStringLiteral("         P.DATA_CONFERENCIA_TARA, P.USUARIO_CONFERENCIA_BRUTO, P.USUARIO_CONFERENCIA_TARA,")
      << QStringLiteral("         P.OBSERVACAO_CONFERENCIA, P.SEQUENCIAL_CONTROLE_VEICULO,")
      << QStringLiteral("         P.PESO_BRUTO_PARCIAL \"Peso Bruto Parcial (Kg)\", P.DATA_PESO_BRUTO_PARCIAL \"Data "
                        "Peso Bruto Parcial\",")
      << QStringLiteral("         TO_CHAR(P.DATA_PESO_BRUTO_PARCIAL, 'HH24:MI') \"Horário Peso Parcial\",")
      << QStringLiteral("         P.LOCAL_PESAGEM_PARCIAL, P.LOCAL_PESAGEM_FINAL, P.DATA_ENCERRAMENTO_MANUAL,")
      << QStringLiteral(
             "         P.USUARIO_ENCERRAMENTO_MANUAL, P.CANCELADO, P.USUARIO_CANCELAMENTO, P.DATA_CANCELAMENTO,")
      << QStringLiteral("         P.USUARIO_ALTERACAO, P.DATA_ALTERACAO, P.XMIN,")
      << QStringLiteral("         C.DESCRICAO \"Categoria Pesagem\", C.CONFERE_FATURAMENTO,")
      << QStringLiteral("         COALESCE(C.PESAGEM_LOCAL_EMBARQUE, 0) PESAGEM_LOCAL_EMBARQUE,")
      << QStringLiteral(
             "         CASE WHEN P.PESO_BRUTO = 0 OR P.TARA = 0 THEN 'PENDENTE' ELSE 'FECHADA' END SITUACAO,")
      << QStringLiteral(
             "         E.TARA_KG TARA_VEICULO, E.CAPACIDADE_CARGA, COALESCE(E.TARA_KG - P.TARA, 0) DIFERENCA_TARA,")
      << QStringLiteral("         COALESCE(K.EXISTE_DIVERGENCIA, 0) EXISTE_DIVERGENCIA,")
      << QStringLiteral(
             "         CASE WHEN EXISTS (SELECT 1 FROM KAVRO_PEC.PESAGEM_ITEM PI WHERE PI.ID_PESAGEM = P.ID_PESAGEM")
      << QStringLiteral("                              AND PI.DATA_SAIDA IS NOT NULL AND PI.DATA_ENTRADA IS NULL)")
      << QStringLiteral("              THEN 'Sim' ELSE 'Não' END PENDENTE_SAIDA,")
      << QStringLiteral("         CV.DATA_SAIDA DATA_SAIDA_CONTROLE, CV.DATA_ENTRADA DATA_ENTRADA_CONTROLE,")
      << QStringLiteral("         CV.DATA_CHEGADA DATA_CHEGADA_CONTROLE, CV.MOTORISTA MOTORISTA_CONTROLE,")
      << QStringLiteral("         CASE WHEN COALESCE(P.SEQUENCIAL_CONTROLE_VEICULO, 0) > 0")
      << QStringLiteral("              THEN COALESCE(CV.MOTORISTA, '') || ' - Data Entrada: '")
      << QStringLiteral("                   || COALESCE(TO_CHAR(CV.DATA_ENTRADA, 'DD/MM/YYYY HH24:MI:SS'), '')")
      << QStringLiteral("         END DESCRICAO_CONTROLE,")
      // the loading status of PKG_PESAGEM.STATUS_VEICULO and the loaded weight of PKG_PESAGEM.PESO_ROMANEIO, as
      // the load lists' triggers keep them
      << QStringLiteral("         CASE WHEN :SITUACAO IN ('P', 'C') AND C.CONFERE_FATURAMENTO = 1 THEN")
      << QStringLiteral("              CASE WHEN COALESCE(P.TARA, 0) = 0 THEN 'Aguardando Pesagem'")
      << QStringLiteral("                   WHEN COALESCE(K.EXPEDIDOS, 0) = 0 THEN 'Liberado para Carregamento'")
      << QStringLiteral("                   WHEN K.EXPEDIDOS < K.PEDIDOS THEN 'Em Carregamento'")
      << QStringLiteral("                   ELSE 'Carregamento Concluído' END")
      << QStringLiteral("         END STATUS_VEICULO,")
      << QStringLiteral("         CASE WHEN :SITUACAO = 'F' AND C.CONFERE_FATURAMENTO = 1")
      << QStringLiteral("              THEN COALESCE(K.PESO_CARREGADO, 0) ELSE 0 END PESO_CARREGADO,")
      << QStringLiteral(
             "         CASE WHEN :SITUACAO = 'F' AND C.CONFERE_FATURAMENTO = 1 AND COALESCE(K.PESO_CARREGADO, 0) <> 0")
      << QStringLiteral("              THEN COALESCE(P.PESO_LIQUIDO, 0) - K.PESO_CARREGADO ELSE 0 END DIFERENCA_CARGA")
      << QStringLiteral("    FROM KAVRO_PEC.PESAGEM P")
      << QStringLiteral("    JOIN KAVRO_PEC.CATEGORIA_PESAGEM C ON C.ID_CATEGORIA_PESAGEM = P.ID_CATEGORIA_PESAGEM")
      << QStringLiteral("    LEFT JOIN KAVRO_PEC.CONTROLE_VEICULO CV ON CV.SEQUENCIAL_CONTROLE_VEICULO = "
                        "P.SEQUENCIAL_CONTROLE_VEICULO")
      // the vehicle of the greatest active code of each plate, blanks and dashes removed on the register's side
      // and blanks on the weighing's: the register read once into one object keyed by plate (an initplan), each
      // row's plate looked up in it (a join kept the rows' order by comparing every row with every plate)
      << QStringLiteral("    LEFT JOIN LATERAL (")
      << QStringLiteral("      SELECT (R.VEICULO ->> 0)::NUMERIC TARA_KG, (R.VEICULO ->> 1)::NUMERIC CAPACIDADE_CARGA")
      << QStringLiteral("        FROM (SELECT (SELECT JSONB_OBJECT_AGG(V.PLACA,")
      << QStringLiteral(
             "                                              JSONB_BUILD_ARRAY(E2.TARA_KG, E2.CAPACIDADE_CARGA))")
      << QStringLiteral(
             "                        FROM (SELECT REPLACE(REPLACE(E1.NUMERO_PLACA, ' ', ''), '-', '') PLACA,")
      << QStringLiteral("                                     MAX(E1.CODIGO_EQUIPAMENTO) CODIGO_EQUIPAMENTO")
      << QStringLiteral("                                FROM KAVRO_FRO.EQUIPAMENTO E1 WHERE E1.ATIVO_INATIVO = 'A'")
      << QStringLiteral(
             "                               GROUP BY REPLACE(REPLACE(E1.NUMERO_PLACA, ' ', ''), '-', '')) V")
      << QStringLiteral(
             "                        JOIN KAVRO_FRO.EQUIPAMENTO E2 ON E2.CODIGO_EQUIPAMENTO = V.CODIGO_EQUIPAMENTO)")
      << QStringLiteral("                      -> REPLACE(P.PLACA, ' ', '') VEICULO) R) E ON TRUE")
      // looked up by key for each listed row (OFFSET 0 keeps the planner from reading the whole table for a
      // hash join, which it prefers from a few thousand rows on)
      << QStringLiteral("    LEFT JOIN LATERAL (SELECT K.EXISTE_DIVERGENCIA, K.PEDIDOS, K.EXPEDIDOS, K.PESO_CARREGADO")
      << QStringLiteral("                         FROM KAVRO_PEC.PESAGEM_CARGA K WHERE K.ID_PESAGEM = P.ID_PESAGEM")
      << QStringLiteral("                       OFFSET 0) K ON TRUE");
    // The selection closes the inner query. :SITUACAO appears here and in the CASEs above, so one
    // bound value decides both which rows come and which of their load columns are filled.
    s << selecao(QStringLiteral("   WHERE "));
    return s;
}

} // namespace

// Translates a fixed value of the list query for display by comparing it with the known texts.
// Other text, such as a plate or a name, passes through unchanged, so the function can be applied
// to a cell without knowing its column.
QString textoValorLista(const QString &valor)
{
    // QT_TRANSLATE_NOOP only marks the texts for the translation tools and leaves them as they
    // are. The translation itself happens at each call, so it follows the language in force then,
    // which a static list of translated texts would not.
    static const char *const valores[] = {
        QT_TRANSLATE_NOOP("PesagemSQL", "Aguardando Pesagem"),
        QT_TRANSLATE_NOOP("PesagemSQL", "Liberado para Carregamento"),
        QT_TRANSLATE_NOOP("PesagemSQL", "Em Carregamento"),
        QT_TRANSLATE_NOOP("PesagemSQL", "Carregamento Concluído"),
        QT_TRANSLATE_NOOP("PesagemSQL", "Sim"),
        QT_TRANSLATE_NOOP("PesagemSQL", "Não"),
    };
    // The literals are read as UTF-8 because "Não" and "Concluído" have accents; read as Latin-1
    // they would not equal the value from the database and would stay untranslated.
    for (const char *v : valores)
        if (valor == QString::fromUtf8(v))
            return QCoreApplication::translate("PesagemSQL", v);
    return valor;
}

// Translates the label inside a control description and keeps the driver before it and the entry
// time after it as the database wrote them.
QString textoDescricaoControle(const QString &valor)
{
    // This must equal, blanks included, the text that pesagensSelecao and descricaoControleVeiculo
    // put between driver and time. The last occurrence is taken because the driver's name is free
    // text that comes first and could hold the same words.
    static const QString rotulo = QStringLiteral(" - Data Entrada: ");
    const int i = valor.lastIndexOf(rotulo);
    // A weighing without a vehicle control has no description, so there is no label to find and
    // the value goes back as it came.
    if (i < 0)
        return valor;
    // With the driver D and the time T, "D - Data Entrada: T" is cut into D, the label and T, and
    // just the middle part is replaced. The date keeps the DD/MM/YYYY form given by the SQL in
    // whatever language.
    return valor.left(i) + QCoreApplication::translate("PesagemSQL", " - Data Entrada: ")
        + valor.mid(i + rotulo.size());
}

// Wraps the selection in an outer query X so that conditions and sorting added later can name the
// output columns, including computed ones such as the status, instead of repeating their
// expressions.
QStringList listaPesagens()
{
    QStringList s;
    s << QStringLiteral("SELECT X.*") << QStringLiteral("  FROM (");
    s << pesagensSelecao();
    s << QStringLiteral("       ) X");
    // The two placeholders stand on lines of their own because added clauses are placed by line.
    // The WHERE one must stay before the ORDER BY one: filtrarPlaca closes its parenthesis at the
    // second. Without another sort the highest weighing number comes first.
    s << QStringLiteral("/* Clausula WHERE */") << QStringLiteral("/* Clausula ORDER BY */")
      << QStringLiteral("ORDER BY ") + campo(campos::Numero) + QStringLiteral(" DESC");
    return s;
}

// Puts the plate condition into the list query or takes it out, editing the lines in place. It
// first undoes its own earlier edit, so repeated calls do not pile up conditions. :BUSCA_PLACA
// exists in the text only while the filter is active, so bind it only then.
void filtrarPlaca(QStringList &sql, bool ativo)
{
    // The mark at the end of the lines written here is what lets the next call recognise them. A
    // filter's own line must not end with it, or it would be removed too.
    static const QString marca = QStringLiteral(" /* Placa */");
    static const QString abre = QStringLiteral("AND (") + marca;
    // the previous condition out, a filter's WHERE back
    for (qsizetype i = sql.size() - 1; i >= 0; --i) {
        // The opening line is tested first because it also ends with the mark: the other way round
        // it would be deleted and the filter's conditions would lose their WHERE. The loop runs
        // backwards so that a removal does not shift lines still to be visited.
        if (sql.at(i) == abre)
            sql[i] = QStringLiteral("WHERE ");
        else if (sql.at(i).endsWith(marca))
            sql.removeAt(i);
    }
    // Without the placeholder there is no known place for the condition, so the text stays without
    // a plate filter; the old one is already out by now.
    const int where = UltimaLinhaCom(sql, MarcadorWhere());
    if (!ativo || where < 0)
        return;
    // a filter's conditions go in parentheses after the plate's: their OR stays theirs
    if (where + 1 < sql.size() && sql.at(where + 1).trimmed() == QLatin1String("WHERE")) {
        // A filter is recognised by a line holding just WHERE right below the placeholder. With
        // conditions "A OR B" the result reads "WHERE plate AND ( A OR B )"; without the
        // parentheses, rows matching B would come whatever their plate.
        sql[where + 1] = abre;
        const int order = UltimaLinhaCom(sql, MarcadorOrderBy());
        // The closing line goes in before the plate condition because `order` was counted without
        // that line. If no ORDER BY placeholder follows, the conditions are taken to run to the
        // end of the text.
        sql.insert(order > where ? order : sql.size(), QStringLiteral(")") + marca);
    }
    // Both sides lose everything but letters and digits and go to upper case, so "abc-1d2" finds
    // "ABC 1D23", and a typed % or _ cannot act as a wildcard. The match is on any part of the
    // plate. An empty search matches every plate that is not NULL, while a NULL search matches
    // none.
    sql.insert(where + 1,
               QStringLiteral("WHERE UPPER(REGEXP_REPLACE(X.") + campo(campos::Placa)
                   + QStringLiteral(", '[^[:alnum:]]', '', 'g'))")
                   + QStringLiteral(" LIKE '%' || UPPER(REGEXP_REPLACE(:BUSCA_PLACA, '[^[:alnum:]]', '', 'g')) || '%'")
                   + marca);
}

// Builds insert, update and delete of a weighing from the one column table, so columns and
// parameters cannot get out of step. The update and delete find the row by its old number and old
// stamp; if someone wrote it meanwhile they touch zero rows, which is not an SQL error and has to
// be noticed from the row count or the missing returned row.
void preencherAtualizacao(TUpdateSQL &upd)
{
    QStringList colunas, valores, atribuicoes;
    for (const auto &c : colunasPesagem()) {
        colunas << QString::fromLatin1(c.first);
        valores << QStringLiteral(":") + campo(c.second);
        const QString col = QString::fromLatin1(c.first);
        // Number, category and company are written by the insert and then left out of the SET, so
        // changing them in the dataset does not reach the stored row. The condition below uses the
        // OLD_ number for the same key.
        if (col != QLatin1String("ID_PESAGEM") && col != QLatin1String("ID_CATEGORIA_PESAGEM")
            && col != QLatin1String("CODIGO_EMPRESA"))
            atribuicoes << QStringLiteral("       ") + col + QStringLiteral(" = :") + campo(c.second);
    }
    // the row as loaded: its key and its change stamp (xmin changes with every write of the row)
    const QString chaveAntiga = QStringLiteral(" where ID_PESAGEM = :") + campo(QStringLiteral("OLD_") + campos::Numero)
        + QStringLiteral(" and XMIN = :OLD_XMIN");
    // The returned XMIN gives the dataset the stamp of the row just written. Without it a second
    // save of the same record would still carry the earlier stamp, or none, and match nothing.
    upd.InsertSQL = QStringList {QStringLiteral("insert into /*PRG# 3284*/ KAVRO_PEC.PESAGEM"),
                                 QStringLiteral("  (") + colunas.join(QStringLiteral(", ")) + QStringLiteral(")"),
                                 QStringLiteral("values"),
                                 QStringLiteral("  (") + valores.join(QStringLiteral(", ")) + QStringLiteral(")"),
                                 QStringLiteral("returning XMIN")};
    upd.ModifySQL = QStringList {QStringLiteral("update /*PRG# 3284*/ KAVRO_PEC.PESAGEM set")};
    // Joining with a comma and a line break and then splitting at the break puts one assignment on
    // each line, with a comma after all but the last: a and b become "a," and "b".
    upd.ModifySQL << atribuicoes.join(QStringLiteral(",\n")).split(QLatin1Char('\n'));
    upd.ModifySQL << chaveAntiga << QStringLiteral("returning XMIN");
    // The delete keeps the stamp condition, so a weighing changed since it was loaded is not
    // removed, but it returns nothing because no row is left to be stamped.
    upd.DeleteSQL = QStringList {QStringLiteral("delete from /*PRG# 3284*/ KAVRO_PEC.PESAGEM"), chaveAntiga};
}

// Gives a row when the weighing exists and still has the given stamp. With the stamp returned by
// an insert or update, it tells whether that write is in the table; no row comes if it was undone
// or if another write has followed. The stamp is compared as text because XMIN has a type of its
// own.
QStringList pesagemGravadaPelaTransacao()
{
    return {QStringLiteral("select 1 from kavro_pec.pesagem where id_pesagem = :ID_PESAGEM and xmin::text = :XMIN")};
}

// The same test as pesagemGravadaPelaTransacao for one item, with the stamp that the item's insert
// or update returned.
QStringList itemGravadoPelaTransacao()
{
    return {QStringLiteral(
        "select 1 from kavro_pec.pesagem_item where id_pesagem_item = :ID_PESAGEM_ITEM and xmin::text = :XMIN")};
}

// Lists a weighing's items, newest first, with the exit minus entry difference and whether it is
// outside the limits. LIMIT 1 on the vehicle keeps one row per item even when several vehicles
// share the plate. A company without a row in PARAMETROS gets no items at all, since that join is
// not optional.
QStringList itensPesagem()
{
    // Each limit falls back on its own to the company's when the fleet type has none above 0, and
    // the lower one is stored positive and negated here. With a fleet maximum of 30, a fleet
    // minimum of 0 and a company minimum of 20, the range is -20 to 30: 30 is accepted, 31 and -21
    // are divergent. An item without entry weight is not divergent, though its difference then
    // equals the whole exit weight.
    return {
        QStringLiteral("select pi.id_pesagem_item, pi.id_pesagem, pi.data_saida, pi.peso_saida, pi.usuario_saida,"),
        QStringLiteral("       pi.data_entrada, pi.peso_entrada, pi.usuario_entrada,"),
        QStringLiteral("       pi.justificativa, pi.usuario_justificativa, pi.data_justificativa,"),
        QStringLiteral("       pi.peso_saida - coalesce(pi.peso_entrada, 0) diferenca, pi.xmin,"),
        QStringLiteral("       case when pi.peso_entrada <> 0"),
        QStringLiteral("             and (pi.peso_saida - coalesce(pi.peso_entrada, 0) >"),
        QStringLiteral("                    case when coalesce(tp.peso_maximo_frota_balancao, 0) > 0 then "
                       "tp.peso_maximo_frota_balancao"),
        QStringLiteral("                         else coalesce(pa.peso_maximo_balancao, 0) end"),
        QStringLiteral("               or pi.peso_saida - coalesce(pi.peso_entrada, 0) <"),
        QStringLiteral("                    -(case when coalesce(tp.peso_minimo_frota_balancao, 0) > 0 then "
                       "tp.peso_minimo_frota_balancao"),
        QStringLiteral("                           else coalesce(pa.peso_minimo_balancao, 0) end))"),
        QStringLiteral("            then 1 else 0 end divergente"),
        QStringLiteral("  from kavro_pec.pesagem_item pi"),
        QStringLiteral("  join kavro_pec.pesagem p on p.id_pesagem = pi.id_pesagem"),
        QStringLiteral("  join kavro_ven.parametros pa on pa.codigo_empresa = p.codigo_empresa"),
        // the fleet type of one vehicle of the plate as stored: of the weighing's state, active, newest first
        QStringLiteral("  left join lateral (select t.peso_maximo_frota_balancao, t.peso_minimo_frota_balancao"),
        QStringLiteral("                       from kavro_fro.equipamento e"),
        QStringLiteral("                       left join kavro_fro.tipo_frota t on t.codigo_tipo = e.codigo_tipo"),
        QStringLiteral("                      where e.numero_placa = p.placa"),
        QStringLiteral("                      order by (e.uf_placa is not distinct from p.uf_placa) desc,"),
        QStringLiteral("                               (e.ativo_inativo = 'A') desc, e.codigo_equipamento desc"),
        QStringLiteral("                      limit 1) tp on true"),
        QStringLiteral(" where pi.id_pesagem = :id_pesagem"),
        QStringLiteral(" order by pi.id_pesagem_item desc"),
    };
}

// Does for the items what preencherAtualizacao does for the weighing. Here the dataset fields have
// the column names, so one list of names serves for columns and parameters.
void preencherAtualizacaoItens(TUpdateSQL &upd)
{
    static const char *cols[] = {"ID_PESAGEM_ITEM",
                                 "ID_PESAGEM",
                                 "DATA_SAIDA",
                                 "PESO_SAIDA",
                                 "USUARIO_SAIDA",
                                 "DATA_ENTRADA",
                                 "PESO_ENTRADA",
                                 "USUARIO_ENTRADA",
                                 "JUSTIFICATIVA",
                                 "USUARIO_JUSTIFICATIVA",
                                 "DATA_JUSTIFICATIVA"};
    QStringList colunas, valores, atribuicoes;
    for (const char *c : cols) {
        colunas << QString::fromLatin1(c);
        valores << QStringLiteral(":") + QString::fromLatin1(c);
        // The keys are in the SET as well, unlike in the weighing's update. The row is therefore
        // looked for by its OLD_ key, which holds even if the field was changed in the dataset.
        atribuicoes << QString::fromLatin1(c) + QStringLiteral(" = :") + QString::fromLatin1(c);
    }
    upd.InsertSQL = QStringList {QStringLiteral("insert into KAVRO_PEC.PESAGEM_ITEM (")
                                     + colunas.join(QStringLiteral(", ")) + QStringLiteral(")"),
                                 QStringLiteral("values (") + valores.join(QStringLiteral(", ")) + QStringLiteral(")"),
                                 QStringLiteral("returning XMIN")};
    // Old key and old stamp together: an item written by someone else since it was loaded is not
    // overwritten, and the returned XMIN prepares the next save.
    upd.ModifySQL =
        QStringList {QStringLiteral("update KAVRO_PEC.PESAGEM_ITEM set ") + atribuicoes.join(QStringLiteral(", ")),
                     QStringLiteral(" where ID_PESAGEM_ITEM = :OLD_ID_PESAGEM_ITEM and XMIN = :OLD_XMIN"),
                     QStringLiteral("returning XMIN")};
    upd.DeleteSQL = QStringList {QStringLiteral("delete from KAVRO_PEC.PESAGEM_ITEM"),
                                 QStringLiteral(" where ID_PESAGEM_ITEM = :OLD_ID_PESAGEM_ITEM and XMIN = :OLD_XMIN")};
}

// Adds up what has been dispatched for a weighing by load list, a subordinate list counting under
// its master. The total over all rows is repeated in PESO_TOTAL_EXPEDIDO, so reading one row is
// enough. When nothing was dispatched the result is empty, not a row with zero.
QStringList pesoCarregado()
{
    // A list weighs its dispatched items plus hooks and pallets at their average weights: items of
    // 10000, 20 hooks of 2.5 and no pallets give 10050. The hook and pallet counts are part of the
    // grouping, so one master can yield several rows, and POSICAO gives them distinct numbers. The
    // pallet tare is averaged over the items, not summed, because the join repeats it for each
    // one.
    return {
        QStringLiteral("SELECT ROW_NUMBER() OVER (ORDER BY G.SEQUENCIAL_ROMANEIO, G.PESO_TOTAL_ROMANEIO) POSICAO,"),
        QStringLiteral("       G.SEQUENCIAL_ROMANEIO, G.PESO_TOTAL_ROMANEIO,"),
        QStringLiteral("       SUM(G.PESO_TOTAL_ROMANEIO) OVER () PESO_TOTAL_EXPEDIDO"),
        QStringLiteral(
            "  FROM (SELECT COALESCE(R.SEQUENCIAL_ROMANEIO_MESTRE, R.SEQUENCIAL_ROMANEIO) SEQUENCIAL_ROMANEIO,"),
        QStringLiteral("               SUM(IP.QUANTIDADE_PESO_BRUTO)"),
        QStringLiteral("               + COALESCE(R.QUANTIDADE_GANCHO, 0) * COALESCE(PA.PESO_MEDIO_GANCHO, 0)"),
        QStringLiteral("               + COALESCE(R.QUANTIDADE_PALLET, 0) * COALESCE(PA.PESO_MEDIO_PALLET, 0)"),
        // the pallet tares are looked up only when the company counts them
        QStringLiteral(
            "               + COALESCE(AVG(CASE WHEN COALESCE(PA.ATIVAR_PESO_PALLET_EXPEDICAO, 0) <> 0 THEN"),
        QStringLiteral(
            "                      COALESCE(PKG_PALLET.TARA_PALLET_PESAGEM(IP.SEQUENCIAL_ITEM_PEDIDO), 0) END), 0)"),
        QStringLiteral("               PESO_TOTAL_ROMANEIO"),
        QStringLiteral("          FROM (SELECT RR.* FROM KAVRO_VEN.ROMANEIO RR"),
        QStringLiteral(
            "                 WHERE (RR.ID_PESAGEM = :ID_PESAGEM AND RR.SEQUENCIAL_ROMANEIO_MESTRE IS NULL)"),
        QStringLiteral("                    OR RR.SEQUENCIAL_ROMANEIO_MESTRE IN (SELECT M.SEQUENCIAL_ROMANEIO FROM "
                       "KAVRO_VEN.ROMANEIO M"),
        QStringLiteral("                                                          WHERE M.ID_PESAGEM = :ID_PESAGEM"),
        QStringLiteral(
            "                                                            AND M.SEQUENCIAL_ROMANEIO_MESTRE IS NULL)) R"),
        QStringLiteral(
            "          JOIN KAVRO_VEN.PEDIDO PD ON PD.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO AND PD.EXPEDIDO = 1"),
        QStringLiteral("          JOIN KAVRO_VEN.ITEM_PEDIDO IP ON IP.SEQUENCIAL_PEDIDO = PD.SEQUENCIAL_PEDIDO AND "
                       "IP.EXPEDIDO = 1"),
        QStringLiteral("          LEFT JOIN KAVRO_VEN.PARAMETROS PA ON PA.CODIGO_EMPRESA = R.CODIGO_EMPRESA"),
        QStringLiteral("         GROUP BY COALESCE(R.SEQUENCIAL_ROMANEIO_MESTRE, R.SEQUENCIAL_ROMANEIO),"),
        QStringLiteral(
            "                  R.QUANTIDADE_GANCHO, R.QUANTIDADE_PALLET, PA.PESO_MEDIO_GANCHO, PA.PESO_MEDIO_PALLET,"),
        QStringLiteral("                  PA.ATIVAR_PESO_PALLET_EXPEDICAO) G"),
    };
}

// Any row means that some order of the weighing has situation 'F'. The first half looks at orders
// of the lists linked to the weighing, the second at those of subordinate lists, which are reached
// through their master. Only existence counts, so UNION ALL may repeat rows without harm.
QStringList romaneioFaturado()
{
    return {
        QStringLiteral("SELECT 1"),
        QStringLiteral("FROM KAVRO_VEN.ROMANEIO R,"),
        QStringLiteral("KAVRO_VEN.PEDIDO PD"),
        QStringLiteral("WHERE PD.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO"),
        QStringLiteral("AND R.ID_PESAGEM = :ID_PESAGEM"),
        QStringLiteral("AND PD.SITUACAO = 'F'"),
        QStringLiteral("UNION ALL"),
        QStringLiteral("SELECT 1"),
        QStringLiteral("FROM KAVRO_VEN.ROMANEIO R,"),
        QStringLiteral("KAVRO_VEN.ROMANEIO RM,"),
        QStringLiteral("KAVRO_VEN.PEDIDO PD"),
        QStringLiteral("WHERE PD.SEQUENCIAL_ROMANEIO = RM.SEQUENCIAL_ROMANEIO"),
        QStringLiteral("AND RM.SEQUENCIAL_ROMANEIO_MESTRE = R.SEQUENCIAL_ROMANEIO"),
        QStringLiteral("AND R.ID_PESAGEM = :ID_PESAGEM"),
        QStringLiteral("AND PD.SITUACAO = 'F'"),
    };
}

// Marks the weighing instead of deleting it, which moves it to the 'C' situation of the list.
// There is no stamp condition here, and the write changes XMIN, so a copy loaded earlier can no
// longer be saved until it is read again.
QStringList cancelarPesagem()
{
    return {
        QStringLiteral("UPDATE KAVRO_PEC.PESAGEM"),
        QStringLiteral(
            "   SET CANCELADO = 1, USUARIO_CANCELAMENTO = :USUARIO, DATA_CANCELAMENTO = KAVRO.HORA_PLANTA()"),
        QStringLiteral(" WHERE ID_PESAGEM = :ID_PESAGEM"),
    };
}

// Locks the weighing's row until the transaction ends. Checks for linked documents hold only if
// they come after this in the same transaction; made before it, a link could slip in between. A
// weighing that no longer exists gives no row and locks nothing.
QStringList travarPesagem()
{
    // a load list, reception or invoice linked meanwhile waits (its key check conflicts with this lock)
    return {
        QStringLiteral("SELECT 1 FROM KAVRO_PEC.PESAGEM WHERE ID_PESAGEM = :ID_PESAGEM FOR UPDATE"),
    };
}

// Removes all items of the weighing at once and without comparing stamps, unlike the item
// DeleteSQL, so an item changed by another user meanwhile goes too.
QStringList excluirItensPesagem()
{
    return {QStringLiteral("DELETE FROM KAVRO_PEC.PESAGEM_ITEM"), QStringLiteral("WHERE ID_PESAGEM = :ID_PESAGEM")};
}

// Stores the new difference and clears the release, because a release given for an earlier weight
// must not cover the new one. Writing the lists also changes their stamp, so a justification begun
// on the old data no longer matches. Only lists that carry the weighing's number themselves are
// touched.
QStringList reiniciarDivergenciaRomaneio()
{
    return {
        QStringLiteral("UPDATE KAVRO_VEN.ROMANEIO"),
        QStringLiteral("   SET DIFERENCA_PESO = :DIFERENCA_PESO, USUARIO_LIBERACAO_PESO = NULL,"),
        QStringLiteral("       DATA_LIBERACAO_PESO = NULL, JUSTIFICATIVA_LIBERACAO_PESO = NULL"),
        QStringLiteral(" WHERE SEQUENCIAL_ROMANEIO IN (SELECT R.SEQUENCIAL_ROMANEIO FROM KAVRO_VEN.ROMANEIO R"),
        QStringLiteral("                                WHERE R.ID_PESAGEM = :ID_PESAGEM)"),
    };
}

// Sums up the load lists of a weighing in one row, or none if it has no list. Date, user and
// justification are taken by separate MAX calls; they belong together because
// liberarDivergenciaRomaneio writes the same three values to all the lists.
QStringList romaneiosPesagem()
{
    // CARIMBO has number and stamp of each list, such as "12:900,15:903". The fixed order makes
    // equal rows give equal text; a list added, removed or written changes it.
    return {
        QStringLiteral("SELECT KAVRO_VEN.CONCATENA_ROMANEIO(R.ID_PESAGEM) ROMANEIO,"),
        QStringLiteral("       SUM(COALESCE(R.DIFERENCA_PESO, 0)) DIFERENCA_PESO,"),
        QStringLiteral("       MAX(R.DATA_LIBERACAO_PESO) DATA_LIBERACAO_PESO, MAX(R.USUARIO_LIBERACAO_PESO) "
                       "USUARIO_LIBERACAO_PESO,"),
        QStringLiteral("       MAX(R.JUSTIFICATIVA_LIBERACAO_PESO) JUSTIFICATIVA_LIBERACAO_PESO,"),
        // the load lists as read: a release checks that they are still so
        QStringLiteral("       STRING_AGG(R.SEQUENCIAL_ROMANEIO || ':' || R.XMIN, ',' ORDER BY R.SEQUENCIAL_ROMANEIO) "
                       "CARIMBO"),
        QStringLiteral("  FROM KAVRO_VEN.ROMANEIO R"),
        QStringLiteral(" WHERE R.ID_PESAGEM = :ID_PESAGEM"),
        QStringLiteral(" GROUP BY R.ID_PESAGEM"),
    };
}

// The rows are locked in a WITH because PostgreSQL does not allow FOR UPDATE together with an
// aggregate. The text must be built exactly as in romaneiosPesagem, or the comparison would fail
// on unchanged lists. If no list is linked any more, one row with NULL comes back.
QStringList travarRomaneiosPesagem()
{
    // held until the release ends; the stamp of the rows as they are now, as romaneiosPesagem reads it
    return {
        QStringLiteral("WITH R AS (SELECT SEQUENCIAL_ROMANEIO, XMIN FROM KAVRO_VEN.ROMANEIO"),
        QStringLiteral("            WHERE ID_PESAGEM = :ID_PESAGEM FOR UPDATE)"),
        QStringLiteral("SELECT STRING_AGG(R.SEQUENCIAL_ROMANEIO || ':' || R.XMIN, ',' ORDER BY R.SEQUENCIAL_ROMANEIO) "
                       "CARIMBO FROM R"),
    };
}

QStringList recepcoesPesagem()
{
    return {QStringLiteral("SELECT ID_RECEPCAO_PRODUTO FROM KAVRO_VEN.RECEPCAO_PRODUTO"),
            QStringLiteral(" WHERE ID_PESAGEM = :ID_PESAGEM ORDER BY ID_RECEPCAO_PRODUTO")};
}

QStringList notasSaidaPesagem()
{
    return {QStringLiteral("SELECT NOTA_SAIDA, DATA_EMISSAO FROM KAVRO_MAT.NOTA_SAIDA"),
            QStringLiteral(" WHERE ID_PESAGEM = :ID_PESAGEM ORDER BY DATA_EMISSAO, NOTA_SAIDA")};
}

// Finds another recent weighing of the plate that still lacks a weight; one older than 15 days
// does not count. The plate is compared as stored, blanks and dashes included. For a new weighing
// :ID_PESAGEM needs a value such as 0, because a comparison with NULL would find nothing.
QStringList pesagemAberta()
{
    return {
        QStringLiteral("SELECT P.ID_PESAGEM FROM KAVRO_PEC.PESAGEM P"),
        QStringLiteral(" WHERE P.PLACA = :PLACA"),
        QStringLiteral("   AND P.ID_PESAGEM <> :ID_PESAGEM"),
        QStringLiteral("   AND P.CANCELADO = 0"),
        QStringLiteral("   AND P.DATA_CRIACAO >= KAVRO.HORA_PLANTA() - INTERVAL '15 days'"),
        QStringLiteral("   AND (COALESCE(P.PESO_BRUTO, 0) = 0 OR COALESCE(P.TARA, 0) = 0)"),
    };
}

// Makes transactions on the same plate wait for one another. A row lock cannot do this, since the
// weighing may not exist yet. It protects a check such as pesagemAberta only if taken before it,
// with the insert in the same transaction.
QStringList bloquearPlaca()
{
    // The plate is reduced to capital letters and digits first, so "abc-1234" and "ABC1234" take
    // the same lock. Two plates with the same hash merely wait for each other needlessly.
    return {
        QStringLiteral("SELECT PG_ADVISORY_XACT_LOCK(3284, HASHTEXT(UPPER(REGEXP_REPLACE(:PLACA, '[^[:alnum:]]', '', "
                       "'g'))))"),
    };
}

// Lists the orders of the weighing's load lists and of their subordinate lists. Those not
// dispatched, NULL counting as 0, sort first, so the first row already tells whether any order is
// still open.
QStringList pedidosRomaneio()
{
    return {
        QStringLiteral("SELECT PD.SEQUENCIAL_PEDIDO, COALESCE(PD.EXPEDIDO, 0) EXPEDIDO"),
        QStringLiteral("  FROM KAVRO_VEN.ROMANEIO R"),
        QStringLiteral("  JOIN KAVRO_VEN.PEDIDO PD ON PD.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO"),
        QStringLiteral(" WHERE R.ID_PESAGEM = :ID_PESAGEM"),
        QStringLiteral(
            "    OR R.SEQUENCIAL_ROMANEIO_MESTRE IN (SELECT M.SEQUENCIAL_ROMANEIO FROM KAVRO_VEN.ROMANEIO M"),
        QStringLiteral("                                         WHERE M.ID_PESAGEM = :ID_PESAGEM)"),
        QStringLiteral(" ORDER BY 2, 1"),
    };
}

// Gives back the chosen control number if it can still be used: same plate apart from blanks, same
// company, vehicle not yet out and no other weighing holding it. The weighing's own number is
// excluded so that saving it again does not find itself in the way.
QStringList controleVeiculoLivre()
{
    return {
        QStringLiteral("SELECT CV.SEQUENCIAL_CONTROLE_VEICULO FROM KAVRO_PEC.CONTROLE_VEICULO CV"),
        QStringLiteral(" WHERE REPLACE(CV.PLACA_VEICULO, ' ', '') = REPLACE(:PLACA, ' ', '')"),
        QStringLiteral("   AND CV.DATA_SAIDA IS NULL"),
        QStringLiteral("   AND CV.CODIGO_EMPRESA = :CODIGO_EMPRESA"),
        QStringLiteral("   AND CV.SEQUENCIAL_CONTROLE_VEICULO = :SEQUENCIAL_CONTROLE_VEICULO"),
        QStringLiteral("   AND NOT EXISTS (SELECT 1 FROM KAVRO_PEC.PESAGEM P"),
        QStringLiteral("                    WHERE P.SEQUENCIAL_CONTROLE_VEICULO = CV.SEQUENCIAL_CONTROLE_VEICULO"),
        QStringLiteral("                      AND P.ID_PESAGEM <> :ID_PESAGEM)"),
    };
}

// Offers the sender addresses in order of preference, the default of the notification process
// before the user's own. Rows are not filtered for NULL, so an empty default still comes first and
// the address itself has to be looked at.
QStringList remetenteNotificacao()
{
    return {
        QStringLiteral("SELECT REMETENTE FROM ("),
        QStringLiteral("  SELECT PN.REMETENTE_DEFAULT REMETENTE, 1 ORDEM FROM KAVRO.PROCESSO_NOTIFICACAO PN"),
        QStringLiteral("   WHERE PN.ID_PROCESSO_NOTIFICACAO = 5"),
        QStringLiteral("  UNION ALL"),
        QStringLiteral("  SELECT EE.EMAIL, 2 FROM KAVRO_RH.FUNCIONARIO F"),
        QStringLiteral("    JOIN KAVRO_VEN.ENTIDADE_EMAIL EE ON EE.ID_ENTIDADE = F.ID_ENTIDADE"),
        QStringLiteral("   WHERE TRIM(F.USERNAME) = :USUARIO) X"),
        QStringLiteral(" ORDER BY ORDEM"),
    };
}

// Stores a notification with ENVIADO at 0; nothing is sent by this statement. The process number 5
// must stay the one remetenteNotificacao reads the default sender from. The creation date is cut
// to the day, and the author is the database login, not a parameter.
QStringList inserirNotificacao()
{
    return {
        QStringLiteral(
            "INSERT INTO KAVRO.NOTIFICACAO (ID_NOTIFICACAO, ID_PROCESSO_NOTIFICACAO, DATA_CRIACAO, USUARIO_CRIACAO,"),
        QStringLiteral(
            "       TIPO, REMETENTE, DESTINATARIO, ASSUNTO, MENSAGEM, ENVIADO, TABELA, CHAVE, CODIGO_EMPRESA)"),
        QStringLiteral("VALUES (:ID_NOTIFICACAO, 5, DATE_TRUNC('DAY', KAVRO.HORA_PLANTA()), TRIM(SESSION_USER), 'E', "
                       ":REMETENTE, :DESTINATARIO,"),
        QStringLiteral("        :ASSUNTO, :MENSAGEM, 0, NULL, :CHAVE, :CODIGO_EMPRESA)"),
    };
}

// Reads what a ticket prints. The LEFT JOIN gives one row per load list, with the weights
// repeated, or a single row with empty seal fields when there is none; weights must not be summed
// over the rows.
QStringList ticket()
{
    // VIA_IMPRESSAO is one more than the highest printing recorded: 1 for a first ticket, 3 after
    // two. Reading it reserves nothing, so two screens may see the same number until one printing
    // is registered. NUMERO_CONTAINER1 is renamed to keep the load list's container apart from the
    // weighing's.
    return {
        QStringLiteral(
            "SELECT /*PRG# 3284*/ P.ID_PESAGEM \"Número Pesagem\", P.PLACA \"Placa\", P.UF_PLACA \"UF Placa\","),
        QStringLiteral("       P.PESO_BRUTO \"Peso Bruto (Kg)\", P.DATA_PESO_BRUTO \"Data Peso Bruto\","),
        QStringLiteral("       TO_CHAR(P.Data_peso_bruto,'HH24:MI') \"Horário Peso\","),
        QStringLiteral("       P.TARA \"Tara (Kg)\", P.DATA_TARA \"Data Tara\", P.USUARIO \"Usuário\","),
        QStringLiteral("       TO_CHAR(P.DATA_TARA,'HH24:MI') \"Horário Tara\", P.PESO_LIQUIDO \"Líquido (Kg)\","),
        QStringLiteral(
            "       P.ID_CATEGORIA_PESAGEM, C.DESCRICAO \"Categoria Pesagem\", P.DATA_CRIACAO, P.OBSERVACAO,"),
        QStringLiteral("       P.CODIGO_EMPRESA, P.TRANSPORTADORA, P.MARCA_CAMINHAO, P.MOTORISTA, P.IDENTIDADE,"),
        QStringLiteral("       P.NUMERO_CONTAINER, P.PLACA_CONTAINER, P.UF_PLACA_CONTAINER,"),
        QStringLiteral("       CASE WHEN P.PESO_BRUTO = 0 OR P.TARA = 0 THEN 'PENDENTE' ELSE 'FECHADA' END SITUACAO,"),
        QStringLiteral("       R.LACRE_NAVIO, R.LACRE_INSPECAO, R.NUMERO_LACRE_AGENCIA,"),
        QStringLiteral("       R.NUMERO_CONTAINER NUMERO_CONTAINER1, R.NUMERO_LACRE,"),
        // the code and the printing's number read with the weights they vouch for
        QStringLiteral("       KAVRO_PEC.CODIGO_TICKET(P.ID_PESAGEM) CODIGO_VERIFICACAO,"),
        QStringLiteral("       (SELECT COALESCE(MAX(I.VIA), 0) + 1 FROM KAVRO_PEC.IMPRESSAO_TICKET I"),
        QStringLiteral("         WHERE I.ID_PESAGEM = P.ID_PESAGEM) VIA_IMPRESSAO"),
        QStringLiteral("  FROM KAVRO_PEC.PESAGEM P"),
        QStringLiteral("  JOIN KAVRO_PEC.CATEGORIA_PESAGEM C ON C.ID_CATEGORIA_PESAGEM = P.ID_CATEGORIA_PESAGEM"),
        QStringLiteral("  LEFT JOIN KAVRO_VEN.ROMANEIO R ON P.ID_PESAGEM = R.ID_PESAGEM"),
        QStringLiteral(" WHERE P.ID_PESAGEM = :ID_PESAGEM"),
        QStringLiteral(" ORDER BY P.ID_PESAGEM DESC, R.SEQUENCIAL_ROMANEIO"),
    };
}

// Lists the companies the user is permitted to see, sorted by the text shown, which begins with
// the code.
QStringList empresas()
{
    // to_char leaves a blank for the sign, so code 1 is shown as "( 01) " and the name; the zero
    // in front keeps 2 before 10 in the text sort. The address uses concat because it skips NULL,
    // whereas || would lose the whole line over one missing part.
    return {
        QStringLiteral("select /*PRG# 3284*/ codigo_empresa,"),
        QStringLiteral("       '('||to_char(codigo_empresa,'09')||') '||razao_social razao_social,"),
        QStringLiteral("       razao_social razao_empresa,"),
        QStringLiteral("       concat(endereco, ' ', numero) endereco,"),
        QStringLiteral("       concat(cidade, ' - ', uf, ' / ', fone) cidade,"),
        QStringLiteral("       bairro"),
        QStringLiteral("  from kavro_fis.empresa"),
        QStringLiteral(" where kavro.permissao_empresa(empresa.codigo_empresa) = 1"),
        QStringLiteral(" order by 2"),
    };
}

QStringList categorias()
{
    return {
        QStringLiteral("SELECT ID_CATEGORIA_PESAGEM, DESCRICAO, CONFERE_FATURAMENTO, INFORMA_CLASSIFICACAO_GRAOS,"),
        QStringLiteral("       UTILIZA_CTRL_PESAGEM_PARCIAL, PESAGEM_LOCAL_EMBARQUE"),
        QStringLiteral("  FROM KAVRO_PEC.CATEGORIA_PESAGEM"),
        QStringLiteral(" ORDER BY ID_CATEGORIA_PESAGEM"),
    };
}

// Reads the company's scale limits and tolerances together with the mail text for tare
// divergences. The text is joined optionally, so a company that has none set still gets its
// limits, with ASSUNTO and MENSAGEM as NULL.
QStringList parametrosVenda()
{
    return {
        QStringLiteral(
            "SELECT P.PESO_MINIMO_BALANCAO, P.PESO_MAXIMO_BALANCAO, P.TARA_MINIMA_BALANCAO, P.TARA_MAXIMA_BALANCAO,"),
        QStringLiteral("       P.DESABILITAR_PESAGEM_BALANCAO, A.ASSUNTO, A.MENSAGEM, P.EMAIL_DEST_TARA_LOGISTICA,"),
        QStringLiteral(
            "       P.ID_AUTO_TEXTO_TARA_LOGISTICA, P.PERCENTUAL_TOLERANCIA_TARA, P.PERCENTUAL_TOLERANCIA_CARGA,"),
        QStringLiteral("       P.PERMITE_PESAGEM_MULT_ROMANEIO"),
        QStringLiteral("  FROM KAVRO_VEN.PARAMETROS P"),
        QStringLiteral("  LEFT JOIN KAVRO.AUTO_TEXTO A ON A.ID_AUTO_TEXTO = P.ID_AUTO_TEXTO_TARA_LOGISTICA"),
        QStringLiteral(" WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA"),
    };
}

// COALESCE covers a parameter left empty, but not a company without a parameter row: that gives no
// row at all, and the caller has to treat it as a case of its own.
QStringList parametrosPecuaria()
{
    return {QStringLiteral("SELECT COALESCE(P.OBRIGATORIO_ENTRADA_VEICULO, 0) OBRIGATORIO_ENTRADA_VEICULO"),
            QStringLiteral("  FROM KAVRO_PEC.PARAMETROS P"),
            QStringLiteral(" WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA")};
}

QStringList balancaPecuaria()
{
    return {QStringLiteral(
        "select /*PRG# 3284*/ balanca from kavro_pec.parametros where codigo_empresa = :codigo_empresa")};
}

QStringList funcionario()
{
    return {
        QStringLiteral("SELECT LIBERA_CARREGAMENTO_DIVERGENTE FROM KAVRO_RH.FUNCIONARIO WHERE USERNAME = :USERNAME")};
}

// A row means that the user is listed for the category. The user is the database login of the
// connection, so the answer cannot be asked for somebody else through a parameter;
// permissaoUsuarioCategoria reads the detailed rights from the same table.
QStringList permissaoCategoria()
{
    return {QStringLiteral("SELECT 1 FROM KAVRO_PEC.CATEGORIA_PESAGEM_USUARIO"),
            QStringLiteral(" WHERE ID_CATEGORIA_PESAGEM = :ID_CATEGORIA_PESAGEM"),
            QStringLiteral("   AND TRIM(USUARIO) = TRIM(SESSION_USER)")};
}

// Pairs field names of the weighing list with display masks: scale weights without decimals, grain
// readings with two, vehicle tare and load figures with one. The tare has two entries because the
// list query selects it twice, as TARA and as "Tara (Kg)".
QList<QPair<QString, QString>> formatosExibicao()
{
    QList<QPair<QString, QString>> f;
    for (const QString &peso :
         {campos::PesoBruto, campos::Tara, campos::TaraColuna, campos::Liquido, campos::PesoBrutoParcial})
        f << qMakePair(peso, QStringLiteral(",0"));
    for (const QString &grao : {campos::Umidade, campos::ArdAvar, campos::Impureza, campos::Esverdeado})
        f << qMakePair(grao, QStringLiteral("##,###,##0.00"));
    for (const QString &tara : {campos::TaraVeiculo, campos::DiferencaTara})
        f << qMakePair(tara, QStringLiteral("###,##0.0"));
    for (const QString &carga : {campos::PesoCarregado, campos::DiferencaCarga})
        f << qMakePair(carga, QStringLiteral("##,###,##0.0"));
    return f;
}

// Reads the fleet limits through the vehicle of the weighing's load lists, lowest list number
// first. A fleet type counts only when both limits are above 0; itensPesagem differs here,
// replacing each limit on its own. No row means there are no fleet limits to apply.
QStringList pesoTipoFrota()
{
    return {
        QStringLiteral("SELECT TF.PESO_MAXIMO_FROTA_BALANCAO, TF.PESO_MINIMO_FROTA_BALANCAO"),
        QStringLiteral("  FROM KAVRO_VEN.ROMANEIO R"),
        QStringLiteral("  JOIN KAVRO_FRO.EQUIPAMENTO E ON E.CODIGO_EQUIPAMENTO = R.CODIGO_VEICULO"),
        QStringLiteral("  JOIN KAVRO_FRO.TIPO_FROTA TF ON TF.CODIGO_TIPO = E.CODIGO_TIPO"),
        QStringLiteral(" WHERE R.ID_PESAGEM = :ID_PESAGEM"),
        QStringLiteral("   AND TF.PESO_MAXIMO_FROTA_BALANCAO > 0"),
        QStringLiteral("   AND TF.PESO_MINIMO_FROTA_BALANCAO > 0"),
        QStringLiteral(" ORDER BY R.SEQUENCIAL_ROMANEIO"),
    };
}

// The user's number is the oid of the database role. Role names are compared exactly, so the name
// must come in the case in which the role is stored.
QStringList codigoUsuario()
{
    return {QStringLiteral("SELECT oid id FROM pg_catalog.pg_roles"), QStringLiteral("WHERE  rolname = :usuario")};
}

// Writes the release to all lists that carry the weighing's number and leaves DIFERENCA_PESO as it
// is, so the released difference stays on record. It does not test the stamp: that has to be done
// with travarRomaneiosPesagem earlier in the same transaction, or changed lists would be released
// unseen.
QStringList liberarDivergenciaRomaneio()
{
    return {
        QStringLiteral("UPDATE /*PRG#8978*/ KAVRO_VEN.ROMANEIO SET"),
        QStringLiteral("DATA_LIBERACAO_PESO = KAVRO.HORA_PLANTA(),"),
        QStringLiteral("USUARIO_LIBERACAO_PESO = :USUARIO,"),
        QStringLiteral("JUSTIFICATIVA_LIBERACAO_PESO = :JUSTIFICATIVA"),
        QStringLiteral("WHERE ID_PESAGEM = :ID_PESAGEM"),
    };
}

QStringList sessaoConexao()
{
    return {QStringLiteral("SELECT KAVRO.CONEXAO_SERVIDOR() SESSAO")};
}

QStringList verificarCadeia()
{
    return {QStringLiteral("SELECT ELOS, ELO, ID_PESAGEM, PROBLEMA FROM KAVRO_PEC.VERIFICAR_CADEIA()")};
}

QStringList registrarImpressaoTicket()
{
    return {
        QStringLiteral("SELECT VIA FROM KAVRO_PEC.REGISTRAR_IMPRESSAO_TICKET(:ID_PESAGEM, :LAYOUT, :ORIGEM, :CODIGO)")};
}

QStringList verificarTicket()
{
    return {QStringLiteral("SELECT ID_PESAGEM, VALIDO, PROBLEMA FROM KAVRO_PEC.VERIFICAR_TICKET(:CODIGO)")};
}

QStringList autorizarLiberacao()
{
    return {QStringLiteral("SELECT KAVRO.AUTORIZAR_LIBERACAO(:SESSAO, :ID_PESAGEM)")};
}

QStringList configuracaoEmail()
{
    return {
        QStringLiteral("select e.codigo_empresa,"),
        QStringLiteral("e.smtp host_pop,"),
        QStringLiteral("e.pop3 porta_pop,"),
        QStringLiteral("e.mail_faturamento_saida email,"),
        QStringLiteral("e.senha_faturamento senha,"),
        QStringLiteral("e.smtp host_smtp,"),
        QStringLiteral("e.porta porta_smtp,"),
        QStringLiteral("e.possui_conexao_segura_ssl,"),
        QStringLiteral("e.utiliza_autenticacao_servidor,"),
        QStringLiteral("e.gravar_senha_autenticacao"),
        QStringLiteral("from kavro_fis.empresa  e"),
        QStringLiteral("where e.codigo_empresa = :codigo_empresa"),
    };
}

// Goes from the user (f) to the records where he is the subordinate (fs) and on to the superiors
// (s), then takes their addresses of type 'PE'. It climbs one level only. There can be several
// rows, or none when no superior has such an address.
QStringList destinatariosDivergencia()
{
    return {
        QStringLiteral("select e.email"),
        QStringLiteral("from kavro_ven.entidade_email e"),
        QStringLiteral("where e.tipo_mail   = 'PE'"),
        QStringLiteral("and e.id_entidade in (select s.id_entidade"),
        QStringLiteral("from kavro_rh.funcionario_subordinado fs,"),
        QStringLiteral("kavro_rh.funcionario f,"),
        QStringLiteral("kavro_rh.funcionario s"),
        QStringLiteral("where fs.codigo_subordinado = f.codigo_funcionario"),
        QStringLiteral("and fs.codigo_funcionario = s.codigo_funcionario"),
        QStringLiteral("and f.username            = trim(:usuario))"),
    };
}

// This is only the expression that builds the mail body, not a whole statement; corpoNotificacao
// adds the select. The database function takes its arguments by position, so the order of the
// parameters matters.
QStringList modeloNotificacaoPeso()
{
    return {QStringLiteral("pkg_notificacao_pesagem.corpo_divergencia_peso(:data, :usuario, :romaneio, :diferenca,"),
            QStringLiteral("                                               :balancao, :carregamento, :justificativa)")};
}

// The tare counterpart of modeloNotificacaoPeso, likewise an expression for corpoNotificacao. The
// upper limit is passed before the lower one, so keep that order when changing the call.
QStringList modeloNotificacaoTara()
{
    return {
        QStringLiteral("pkg_notificacao_pesagem.corpo_divergencia_tara(:data, :usuario, :placa, :tara_anterior,"),
        QStringLiteral("                                               :data_anterior, :tara_atual, :diferenca,"),
        QStringLiteral("                                               :limite_maior, :limite_menor, :justificativa)"),
    };
}

// Turns a template into a query with one column, corpo. The template becomes part of the statement
// itself, so it must be a complete SQL expression; the values go in through its parameters. The
// result is one list entry with line breaks inside, not one entry per line.
QStringList corpoNotificacao(const QStringList &modelo)
{
    return {QStringLiteral("select ") + modelo.join(QLatin1Char('\n')) + QStringLiteral(" corpo")};
}

QStringList permissaoUsuarioCategoria()
{
    return {
        QStringLiteral("SELECT PERMITE_ALTERAR_PESO_BALANCAO,"),
        QStringLiteral("PERMITE_CONFERIR_PESAGEM,"),
        QStringLiteral("PERMITE_ESTORNAR_PESO_BALANCAO"),
        QStringLiteral("FROM KAVRO_PEC.CATEGORIA_PESAGEM_USUARIO"),
        QStringLiteral("WHERE ID_CATEGORIA_PESAGEM = :ID_CATEGORIA_PESAGEM"),
        QStringLiteral("AND TRIM(USUARIO) = TRIM(SESSION_USER)"),
    };
}

QStringList flagsCategoria()
{
    return {
        QStringLiteral("Select p.informa_classificacao_graos, p.informa_doc_controle, p.confere_faturamento, "
                       "p.conferir_peso_bruto, p.conferir_tara"),
        QStringLiteral("From kavro_pec.categoria_pesagem p"),
        QStringLiteral("Where  p.id_categoria_pesagem = :id_categoria_pesagem"),
    };
}

// Records a reading of the scale for a weighing. Number, user and time of the entry are not given
// here although logCapturaPesagem reads them, so they are filled in on the database side rather
// than by the terminal.
QStringList inserirLogCaptura()
{
    return {
        QStringLiteral("INSERT INTO KAVRO_PEC.LOG_CAPTURA_PESO"),
        QStringLiteral("       (ID_PESAGEM, PESO, OPERACAO, VALOR, ORIGEM, LEITURA, ESTAVEL, TERMINAL)"),
        QStringLiteral("VALUES (:ID_PESAGEM, :PESO, :OPERACAO, :VALOR, :ORIGEM, :LEITURA, :ESTAVEL, :TERMINAL)"),
    };
}

// Lists the readings in the order of their number. Those stored through inserirLogCapturaItem come
// along, because they carry the weighing's number too.
QStringList logCapturaPesagem()
{
    return {
        QStringLiteral("SELECT L.ID_LOG_CAPTURA_PESO, L.ID_PESAGEM, L.PESO, L.OPERACAO, L.VALOR, L.ORIGEM, L.LEITURA,"),
        QStringLiteral("       L.ESTAVEL, L.USUARIO, L.TERMINAL, L.DATA_HORA"),
        QStringLiteral("  FROM KAVRO_PEC.LOG_CAPTURA_PESO L"),
        QStringLiteral(" WHERE L.ID_PESAGEM = :ID_PESAGEM"),
        QStringLiteral(" ORDER BY L.ID_LOG_CAPTURA_PESO"),
    };
}

} // namespace PesagemSQL

namespace PesagemSQL {

// Looks a plate up in the vehicle register and in its latest weighing, so that a truck not
// registered can still be filled in from its last visit. The best answer is the first row.
// :NUMERO_PLACA must come without blanks, since only the column side has them removed.
QStringList consultaPlaca(bool comUF)
{
    QStringList s {
        QStringLiteral("SELECT E.TARA_KG, M.DESCRICAO MARCA, PR.DESCRICAO PROPRIETARIO, F.NOME NOME_MOTORISTA,"),
        QStringLiteral("       E.ATIVO_INATIVO, 1 ORDEM, E.CODIGO_EQUIPAMENTO CHAVE"),
        QStringLiteral("  FROM KAVRO_FRO.EQUIPAMENTO E"),
        QStringLiteral("  LEFT JOIN KAVRO_FRO.MARCA M ON M.CODIGO_MARCA = E.CODIGO_MARCA"),
        QStringLiteral("  LEFT JOIN KAVRO_FRO.PROPRIETARIO PR ON PR.CODIGO_PROPRIETARIO = E.CODIGO_PROPRIETARIO"),
        QStringLiteral("  LEFT JOIN KAVRO_RH.FUNCIONARIO F ON F.ID_ENTIDADE = E.ID_ENTIDADE_MOTORISTA"),
        QStringLiteral(" WHERE REPLACE(E.NUMERO_PLACA,' ','') = :NUMERO_PLACA"),
    };
    // The state narrows both halves of the union, and :UF_PLACA is in the text only in this case,
    // so it may be bound only when comUF is true.
    if (comUF)
        s << QStringLiteral("   and E.UF_PLACA = :UF_PLACA");
    // The column names come from the first SELECT, so the second must keep the same order and
    // types. A weighing has no active flag, hence the constant 'A', and the 2 places it after any
    // registered vehicle.
    s << QStringLiteral("UNION ALL")
      << QStringLiteral("SELECT P.TARA, P.MARCA_CAMINHAO, P.TRANSPORTADORA, P.MOTORISTA, 'A', 2, P.ID_PESAGEM")
      << QStringLiteral("  FROM KAVRO_PEC.PESAGEM P")
      << QStringLiteral(" WHERE P.ID_PESAGEM = (SELECT MAX(PP.ID_PESAGEM) FROM KAVRO_PEC.PESAGEM PP")
      << QStringLiteral("                        WHERE REPLACE(pp.placa,' ','') = :NUMERO_PLACA");
    // The state belongs inside the subquery that picks the latest weighing. Tested outside, a
    // newer weighing of the same plate from another state would be picked first and then dropped,
    // leaving no row.
    if (comUF)
        s << QStringLiteral("                          and pp.uf_placa = :uf_placa");
    // ORDEM puts the register before the weighing, and CHAVE descending puts the highest vehicle
    // code first where several share the plate.
    s << QStringLiteral("                      )") << QStringLiteral(" ORDER BY ORDEM, CHAVE DESC");
    return s;
}

// Offers the vehicle controls a weighing may be linked to, earliest entry first and those without
// an entry time last. The conditions are the ones controleVeiculoLivre tests for a single control;
// keep both alike, or the search would offer controls that the later test refuses.
QStringList pesquisaControleVeiculo()
{
    return {
        QStringLiteral("SELECT C.SEQUENCIAL_CONTROLE_VEICULO \"Código\", C.MOTORISTA \"Motorista\","),
        QStringLiteral(
            "       C.DESTINO \"Destino\", C.DATA_CHEGADA \"Data Chegada\", C.DATA_ENTRADA \"Data Entrada\""),
        QStringLiteral("  FROM KAVRO_PEC.CONTROLE_VEICULO C"),
        QStringLiteral(" WHERE REPLACE(C.PLACA_VEICULO, ' ', '') = REPLACE(:PLACA_VEICULO, ' ', '')"),
        QStringLiteral("   AND C.DATA_SAIDA IS NULL"),
        QStringLiteral("   AND C.CODIGO_EMPRESA = :CODIGO_EMPRESA"),
        QStringLiteral("   AND NOT EXISTS (SELECT 1 FROM KAVRO_PEC.PESAGEM P"),
        QStringLiteral("                    WHERE P.SEQUENCIAL_CONTROLE_VEICULO = C.SEQUENCIAL_CONTROLE_VEICULO"),
        QStringLiteral("                      AND P.ID_PESAGEM <> :ID_PESAGEM)"),
        QStringLiteral(" ORDER BY C.DATA_ENTRADA"),
    };
}

// Describes one control in the same form as DESCRICAO_CONTROLE of the list, so
// textoDescricaoControle can translate either. No row comes once the vehicle has left or another
// weighing holds the control. The COALESCEs keep a missing driver or time from turning the whole
// text into NULL.
QStringList descricaoControleVeiculo()
{
    return {
        QStringLiteral("SELECT COALESCE(C.MOTORISTA, '') || ' - Data Entrada: '  || "
                       "COALESCE(TO_CHAR(C.DATA_ENTRADA, 'DD/MM/YYYY HH24:MI:SS'), '') DESCRICAO_CONTROLE"),
        QStringLiteral("FROM KAVRO_PEC.CONTROLE_VEICULO C"),
        QStringLiteral("WHERE C.DATA_SAIDA IS NULL"),
        QStringLiteral("AND SEQUENCIAL_CONTROLE_VEICULO = :SEQUENCIAL_CONTROLE_VEICULO"),
        QStringLiteral("AND NOT EXISTS (SELECT 1 FROM KAVRO_PEC.PESAGEM P WHERE P.SEQUENCIAL_CONTROLE_VEICULO = "
                       "C.SEQUENCIAL_CONTROLE_VEICULO AND P.ID_PESAGEM <> :ID_PESAGEM  )"),
    };
}

// Like inserirLogCaptura, but for a reading that belongs to an item. It keeps the weighing's
// number beside the item's, which is how logCapturaPesagem finds it.
QStringList inserirLogCapturaItem()
{
    return {
        QStringLiteral("INSERT INTO KAVRO_PEC.LOG_CAPTURA_PESO"),
        QStringLiteral(
            "       (ID_PESAGEM, ID_PESAGEM_ITEM, PESO, OPERACAO, VALOR, ORIGEM, LEITURA, ESTAVEL, TERMINAL)"),
        QStringLiteral("VALUES (:ID_PESAGEM, :ID_PESAGEM_ITEM, :PESO, :OPERACAO, :VALOR, :ORIGEM, :LEITURA, :ESTAVEL,"),
        QStringLiteral("        :TERMINAL)"),
    };
}

} // namespace PesagemSQL

namespace PesagemSQL {

} // namespace PesagemSQL
