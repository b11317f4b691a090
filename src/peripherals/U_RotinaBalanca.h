#pragma once

#include "U_ParametrizacaoPeriferico.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

// Configurable reader of scale messages: the weight at fixed positions, stability from the scale's stable
// character or from repeated equal readings, plus the weighing-sequence layout and the bracketed protocol 2.
// One message per call; never throws.
class TBalanca
{
public:
    TBalanca();

    void processarString(const QVariant &mensagem) noexcept;
    // Cuts fixed-length messages out of a stream of chunks; empty until one is complete.
    QString geraStringLeitura(const QString &pedaco) noexcept;

    double Peso() const { return m_peso; }
    bool PesoEstavel() const { return m_pesoEstavel; }
    bool StringProcessada() const { return m_stringProcessada; }
    void setStringProcessada(bool v) { m_stringProcessada = v; }

    int PosicaoCaracterEstabilizacao() const { return m_posicaoCaracterEstabilizacao; }
    void setPosicaoCaracterEstabilizacao(int v) { m_posicaoCaracterEstabilizacao = v; }
    QString CaracterPesoEstavel() const { return m_caracterPesoEstavel; }
    void setCaracterPesoEstavel(const QString &v) { m_caracterPesoEstavel = v; }
    int PosicaoInicioPeso() const { return m_posicaoInicioPeso; }
    void setPosicaoInicioPeso(int v) { m_posicaoInicioPeso = v; }
    int TamanhoPeso() const { return m_tamanhoPeso; }
    void setTamanhoPeso(int v) { m_tamanhoPeso = v; }
    int CasasDecimaisPeso() const { return m_casasDecimaisPeso; }
    void setCasasDecimaisPeso(int v) { m_casasDecimaisPeso = v; }
    int UtilizaEstabilizacaoBalanca() const { return m_utilizaEstabilizacaoBalanca; }
    void setUtilizaEstabilizacaoBalanca(int v) { m_utilizaEstabilizacaoBalanca = v; }
    int QuantidadeVerificacoesPeso() const { return m_quantidadeVerificacoesPeso; }
    void setQuantidadeVerificacoesPeso(int v) { m_quantidadeVerificacoesPeso = v; }
    bool UtilizaProtocoloPrt1() const { return m_utilizaProtocoloPrt1; }
    void setUtilizaProtocoloPrt1(bool v) { m_utilizaProtocoloPrt1 = v; }
    int ProtocoloCapturaPeso() const { return m_protocoloCapturaPeso; }
    void setProtocoloCapturaPeso(int v) { m_protocoloCapturaPeso = v; }
    int CaracterInicioString() const { return m_caracterInicioString; }
    void setCaracterInicioString(int v) { m_caracterInicioString = v; }
    QDateTime UltimaLeituraBalanca() const { return m_ultimaLeituraBalanca; }
    void setUltimaLeituraBalanca(const QDateTime &v) { m_ultimaLeituraBalanca = v; }
    int TamanhoBuffer() const { return m_tamanhoBuffer; }
    void setTamanhoBuffer(int v) { m_tamanhoBuffer = v; }
    int FormaEnvioPeso() const { return m_formaEnvioPeso; }
    void setFormaEnvioPeso(int v) { m_formaEnvioPeso = v; }
    int PosicaoInicioIndicadorPesagem() const { return m_posicaoInicioIndicadorPesagem; }
    void setPosicaoInicioIndicadorPesagem(int v) { m_posicaoInicioIndicadorPesagem = v; }
    int TamanhoIndicadorPesagem() const { return m_tamanhoIndicadorPesagem; }
    void setTamanhoIndicadorPesagem(int v) { m_tamanhoIndicadorPesagem = v; }

    // Copies the reader settings of a workstation (what the weighing screens configure).
    void configurar(const TParametrizacaoPeriferico &parametros);

private:
    void processar(const QString &mensagem);
    void lerPosicional(const QString &texto);
    void lerProtocolo2(const QString &texto);
    bool extrairPeso(const QString &texto, double &peso) const;
    QString lerCaracterEstabilizacao(const QString &texto) const;
    bool extrairSequenciaPesagem(const QString &texto, double &seq);
    void leituraIlegivel();

    int m_posicaoCaracterEstabilizacao = 0;
    QString m_caracterPesoEstavel;
    int m_posicaoInicioPeso = 0;
    int m_tamanhoPeso = 0;
    int m_casasDecimaisPeso = 0;
    int m_utilizaEstabilizacaoBalanca = 0;
    int m_quantidadeVerificacoesPeso = 0;
    double m_pesoAnterior = 0;
    double m_pesoAnteriorChecagem = 0;
    double m_peso = 0;
    bool m_pesoEstavel = false;
    bool m_stringProcessada = false;
    bool m_utilizaProtocoloPrt1 = false;
    int m_protocoloCapturaPeso = 0;
    QString m_stringSerial;
    int m_caracterInicioString = 0;
    QDateTime m_ultimaLeituraBalanca;
    int m_tamanhoBuffer = 0;
    int m_formaEnvioPeso = 0;
    int m_posicaoInicioIndicadorPesagem = 0;
    int m_tamanhoIndicadorPesagem = 0;
    int m_quantidadeVezesPesoVerificado = 0;
    int m_quantidadeChecagemPeso = 0;
    double m_seqPesagemAnterior = 0;
    QString m_separadorDecimal;
};

// State of the brand routine, owned by the screen.
struct TPesagem
{
    double Peso = 0;
    QString PesoTela;
    QString StringLida;
    bool LeuString = false;
    int LeiturasIdenticas = 0;
    bool EstabilizadoModulo = false;
    bool EstabilizadoSistema = false;
};

// Brand routine for the "TOLEDO" and "LIDER" indicators; updates the record in place, never throws.
void processarStringBalanca(TPesagem &pesagem, const TParametrizacaoPeriferico &parametros, const QString &mensagem);

// The last complete start-to-end message of a text (markers included), or empty.
QString extrairStringDelimitada(const QString &inicio, const QString &fim, const QString &texto);

// The characters '0'..'9' of a text, in order.
QString somenteNumeros(const QString &texto);

// A number written with the workstation's decimal separator (no grouping), blanks around it allowed.
bool converterNumero(const QString &texto, const QString &separadorDecimal, double &valor);

// A number formatted with a picture of '0' and '#' placeholders, '.' decimal and ',' grouping marks,
// quoted literals and up to three sections (positive;negative;zero); an empty picture gives the plain number.
QString formatarNumero(double valor, const QString &mascara);
