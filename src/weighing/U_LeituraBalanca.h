#pragma once

#include "U_ClienteBalanca.h"
#include "U_ConexaoBalanca.h"
#include "U_PortaSerialBalanca.h"
#include "U_RotinaBalanca.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QVariant>
#include <deque>
#include <functional>
#include <memory>

class QLabel;
class QTimer;
class TDatabase;

// The scale link of a weighing screen: its serial port and TCP client, the reader and the brand routine's state,
// and the live display. A reading is interpreted TempoEspera milliseconds after it arrived, by a timer, so the
// screen keeps answering meanwhile. Only the screen in front holds the link: it is opened at the screen's
// opening and released before another screen takes the scale.
class TLeituraBalanca : public QObject
{
    Q_OBJECT
public:
    using TParametros = std::function<const TParametrizacaoPeriferico &()>;
    TLeituraBalanca(QLabel *visor, TParametros parametros, QObject *parent);
    ~TLeituraBalanca() override;

    TPortaSerialBalanca *ComPort = nullptr;
    TClienteBalanca *ssClientBalanca = nullptr;
    std::unique_ptr<TBalanca> objBalanca;
    TPesagem Pesagem;

    // A stable reading: the weight and the message it came from.
    std::function<void(double peso, const QString &mensagem)> OnPesoEstavel;

    // Routine "G": the reader takes the workstation's settings; the splitter its delimiters.
    void configurarBalanca();
    // Serial "S" or TCP "I" by the workstation's settings; anything else nothing. The search of the serial port,
    // where the workstation asks for it, goes on from the event loop.
    void conectarBalanca();
    // True while that search goes on.
    bool detectandoPorta() const { return !m_deteccao.isNull(); }
    // Closes the serial port and the TCP client and drops the readings not yet interpreted.
    void liberarBalanca();
    // True while the serial port is open or the TCP client connected or connecting.
    bool conectada() const;
    void lerPesoBalanca(const QString &texto);
    void lerPesoRotina(const QString &texto);
    // Yellow while unstable, green when stable.
    void corVisor(bool estavel);
    // Readings received and not yet interpreted.
    int leiturasPendentes() const { return int(m_pendentes.size()); }

signals:
    // The live display shows a new reading.
    void pesoExibido(const QString &texto);

private:
    void recebeLeitura(const QString &texto, bool socket);
    void interpretaLeitura(const QString &texto, bool socket);
    void agendaLeitura();
    void interpretaPendentes();

    QLabel *m_visor;
    TParametros m_parametros;
    QPointer<TDeteccaoPortaSerial> m_deteccao;
    QTimer *m_tmrLeitura;
    QElapsedTimer m_relogio;
    struct TLeitura
    {
        qint64 quando;
        QString texto;
        bool socket;
    };
    std::deque<TLeitura> m_pendentes;
};

// Reads the weight file: the first line without surrounding blanks; when longer than 8 characters its 6 characters
// from position 4, else its first 6, as a number with the workstation's decimal separator; the file is deleted.
// A missing file is told and aborts. A file that gives no weight is told and gives false, the weight unchanged.
// linha is the line read (null when none).
bool lerArquivoPeso(const QString &nome, double &peso, QString &linha);

// One row of the capture log, committed at once (the log keeps what happened even when the record is not saved).
struct TCapturaPeso
{
    double idPesagem = 0;
    QVariant idPesagemItem; // null for the weighing's own weights
    QString peso; // BRUTO, TARA, BRUTO_CONFERENCIA, TARA_CONFERENCIA, SAIDA_ITEM, ENTRADA_ITEM
    QString operacao; // C capture, E reversal
    QVariant valor;
    QString origem; // BALANCA, ARQUIVO
    QVariant leitura;
    QVariant estavel;
};
void registrarCapturaPeso(TDatabase &db, const TCapturaPeso &c);
// The same row inside the transaction open on db (weights typed by hand are logged with the save).
void registrarCapturaNaGravacao(TDatabase &db, const TCapturaPeso &c);
