/*
 * Asks the server for its two checks of the weight chain, the whole chain or one ticket's code,
 * and copies the current row's columns into a plain struct.
 */
#include "U_CadeiaPesos.h"

#include "TQuery.h"
#include "U_PesagemSQL.h"

TVerificacaoCadeia VerificaCadeiaPesos()
{
    TQuery q(QStringLiteral("Data_Base"));
    q.SQL() = PesagemSQL::verificarCadeia();
    q.Open();
    TVerificacaoCadeia v;
    v.elos = q.FieldByName(QStringLiteral("ELOS")).AsInteger();
    v.problema = q.FieldByName(QStringLiteral("PROBLEMA")).AsString();
    // Intact means a null PROBLEMA: an empty text that is not null still gives integra false, so
    // the test is made on the field and not on the copied string.
    v.integra = q.FieldByName(QStringLiteral("PROBLEMA")).IsNull();
    v.elo = q.FieldByName(QStringLiteral("ELO")).AsInteger();
    v.idPesagem = q.FieldByName(QStringLiteral("ID_PESAGEM")).AsFloat();
    return v;
}

TVerificacaoCodigo VerificaCodigoTicket(const QString &codigo)
{
    TQuery q(QStringLiteral("Data_Base"));
    q.SQL() = PesagemSQL::verificarTicket();
    q.ParamByName(QStringLiteral("CODIGO")).setAsString(codigo);
    q.Open();
    TVerificacaoCodigo v;
    v.valido = q.FieldByName(QStringLiteral("VALIDO")).AsBoolean();
    v.idPesagem = q.FieldByName(QStringLiteral("ID_PESAGEM")).AsFloat();
    v.problema = q.FieldByName(QStringLiteral("PROBLEMA")).AsString();
    return v;
}
