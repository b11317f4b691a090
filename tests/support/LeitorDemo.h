#pragma once

#include "U_ParametrizacaoPeriferico.h"

#include <QByteArray>
#include <QString>

// The demo workstation's reader ("\x02E 012345\r": weight at 4, 6 long, 'E' at 2 when stable) on a serial line.
inline TParametrizacaoPeriferico serial(const QString &porta)
{
    TParametrizacaoPeriferico p;
    p.Parametrizado = true;
    p.balancaComunicacao = QStringLiteral("S");
    p.TipoRotinaBalanca = QStringLiteral("G");
    p.PortaComunicacao = porta;
    p.BitsSegundos = 9600;
    p.BitsDados = 8;
    p.BitsParada = 1;
    p.CaracterInicio = 2;
    p.CaracterFim = 13;
    p.PosicoesInicioPeso = 4;
    p.TamanhoString = 6;
    p.PosicoesInicioEstab = 2;
    p.CaracterEstab = QStringLiteral("E");
    p.UtilizaEstabilizacaoBalanca = 1;
    return p;
}

// One message of that reader.
inline QByteArray mensagem(bool estavel, int peso)
{
    return QByteArray("\x02") + (estavel ? 'E' : 'O') + ' ' + QByteArray::number(peso).rightJustified(6, '0') + '\r';
}
