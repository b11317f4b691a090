#pragma once

#include <QString>
#include <QVariant>
#include <cstdint>

// One workstation's peripheral settings: the scale, two code readers, a pH reader, the carcass classifier
// and label printers. Only the scale fields are used by this module; the others are carried whole.

enum TParidadePeriferico : std::uint8_t { ppNenhum, ppPar, ppImpar, ppMarca, ppEspaco };

enum TControleFluxo : std::uint8_t { cfNenhum, cfHardware, cfSoftware };

struct TParametrizacaoPeriferico
{
    bool Parametrizado = false;
    bool ArmazenaBuffer = false;
    QString Balanca;
    QString TipoRotinaBalanca;
    QString PortaComunicacao;
    int TempoEspera = 0;
    QString CaracterEstab;
    QString CaracterOsc;
    QString MascaraStringPeso;
    int UtilizaEstabilizacaoBalanca = 1;
    int UtilizaEstabilizacaoBalancao = 1;
    int TamanhoBuffer = 0;
    int TamanhoString = 0;
    int NumeroDecimais = 0;
    int CaracterInicio = 0;
    int CaracterFim = 0;
    int PosicoesInicioPeso = 0;
    int PosicoesInicioEstab = 0;
    int QuantidadeVerificacaoPeso = 0;
    double VariacaoVerificacaoPeso = 0;
    int BitsSegundos = 0;
    int BitsDados = 0;
    double BitsParada = 0;
    TParidadePeriferico Paridade = ppNenhum;
    TControleFluxo ControleFluxo = cfNenhum;
    int IntervaloPeso = 0;

    QString PortaComunicacaoLeitor;
    QString TipoLeitor;
    QString StringInicioLeitor;
    QString StringFimLeitor;
    int BitsSegundosLeitor = 0;
    int BitsDadosLeitor = 0;
    double BitsParadaLeitor = 0;
    TParidadePeriferico ParidadeLeitor = ppNenhum;
    TControleFluxo ControleFluxoLeitor = cfNenhum;
    int EnviarFeedBackLeitorSerial = 0;

    int FormaEnvioPeso = 0;
    int PosicaoInicioIndicadorPesagem = 0;
    int TamanhoIndicadorPesagem = 0;

    int AtivaLeitor2 = 0;
    QString PortaComunicacaoLeitor2;
    QString TipoLeitor2;
    QString StringInicioLeitor2;
    QString StringFimLeitor2;
    int BitsSegundosLeitor2 = 0;
    int BitsDadosLeitor2 = 0;
    double BitsParadaLeitor2 = 0;
    TParidadePeriferico ParidadeLeitor2 = ppNenhum;
    TControleFluxo ControleFluxoLeitor2 = cfNenhum;
    int EnviarFeedBackLeitorSerial2 = 0;

    QString PortaComunicacaoLeitorPH;
    QString TipoLeitorPH;
    int BitsSegundosLeitorPH = 0;
    int BitsDadosLeitorPH = 0;
    double BitsParadaLeitorPH = 0;
    TParidadePeriferico ParidadeLeitorPH = ppNenhum;
    TControleFluxo ControleFluxoLeitorPH = cfNenhum;
    int TerminalPossuiLeitorPH = 0;
    QString StringInicioLeitorPH;
    QString StringFimLeitorPH;
    int TamanhoMedicaoPH = 0;
    int PosicaoInicioMedicaoPH = 0;
    int NumeroDecimaisMedicaoPH = 0;

    bool UsaSpoolImpressaoEtiqueta = false;
    int TerminalSemPortaSerial = 0;
    int utilizaRFID = 0;

    bool EquipClasConfirmacaoAuto = false;
    QString EquipClasCarcIniStr;
    QString EquipClasCarcFimStr;
    QString EquipClasPortaComunicacao;
    int EquipClasBitsSegundos = 0;
    int EquipClasBitsDados = 0;
    double EquipClasBitsParada = 0;
    TParidadePeriferico EquipClasParidade = ppNenhum;
    TControleFluxo EquipClasControleFluxo = cfNenhum;
    int PosicaoInicialToucinho = 0;
    int TamanhoToucinho = 0;
    int PosicaoInicialLombo = 0;
    int TamanhoLombo = 0;
    int PosicaoCarneMagra = 0;
    int TamanhoCarneMagra = 0;

    int ComandoLeituraPrix = 0;
    int protocoloBalancaPrix = 0;
    int trocarProdBalancaZerada = 0;
    int protocoloCapturaPeso = 0;
    QString portaImpressora1;
    QString portaImpressora2;
    // print queue of the weighing tickets; empty: the print dialog
    QString ImpressoraTicket;

    QString balancaComunicacao; // "S" serial port, "I" TCP, anything else: no scale
    QString balancaIP;
    int balancaIpPorta = 0; // a whole TCP port, 0..65535
    int terminalDIF = 0;
    int detectar_porta_serial = 0;
    QVariant id_parametro_balanca_item = 0.0;
    QVariant id_parametro_balanca = 0.0;
};

// Parity from the upper-cased column text; unknown texts (also empty) give ppEspaco.
inline TParidadePeriferico paridadeDeTexto(const QString &texto)
{
    const QString t = texto.toUpper();
    if (t == QStringLiteral("NENHUM"))
        return ppNenhum;
    if (t == QStringLiteral("PAR"))
        return ppPar;
    if (t == QStringLiteral("ÍMPAR"))
        return ppImpar;
    if (t == QStringLiteral("MARCA"))
        return ppMarca;
    return ppEspaco;
}

// Flow control from the upper-cased column text; unknown texts (also empty) give cfNenhum.
inline TControleFluxo controleFluxoDeTexto(const QString &texto)
{
    const QString t = texto.toUpper();
    if (t == QStringLiteral("HARDWARE"))
        return cfHardware;
    if (t == QStringLiteral("SOFTWARE"))
        return cfSoftware;
    return cfNenhum;
}

// Loads the settings of a workstation of a company from the shared database "Data_Base"; item 0 asks for the
// terminal's default scale item. A workstation without settings gives the defaults with Parametrizado false.
// Database errors propagate.
TParametrizacaoPeriferico
carregarParametrizacaoPeriferico(int codigoEmpresa, const QString &estacao, int itemBalanca = 0);
