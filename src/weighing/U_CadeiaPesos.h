#pragma once

#include <QString>

// The weight chain as the server checks it (kavro_pec.verificar_cadeia): the links checked and the first broken one.
struct TVerificacaoCadeia
{
    qint64 elos = 0;
    bool integra = true;
    qint64 elo = 0; // 0: a row without a link
    double idPesagem = 0;
    QString problema;
};

TVerificacaoCadeia VerificaCadeiaPesos();

// Whether the database still holds what a ticket with this verification code printed; else what changed.
struct TVerificacaoCodigo
{
    bool valido = false;
    double idPesagem = 0;
    QString problema;
};
TVerificacaoCodigo VerificaCodigoTicket(const QString &codigo);