#pragma once

#include "U_ClienteBalanca.h"
#include "U_ConexaoBalanca.h"
#include "U_PortaSerialBalanca.h"
#include "U_RotinaBalanca.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QPointer>
#include <QVariant>
#include <deque>
#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QTimer;
class TDatabase;
class TQuery;
class TField;

// The scale's state as the live display shows it.
enum class TEstadoBalanca {
    SemBalanca, // no scale for the workstation
    Desconectada, // port closed or TCP link down
    SemLeitura, // connected, no reading for some seconds
    Instavel,
    Estavel
};

// One row of the capture log, committed at once (the log keeps what happened even when the record is not saved).
struct TCapturaPeso
{
    double idPesagem = 0;
    QVariant idPesagemItem; // null for the weighing's own weights
    QString peso; // BRUTO, TARA, BRUTO_PARCIAL, BRUTO_CONFERENCIA, TARA_CONFERENCIA, SAIDA_ITEM, ENTRADA_ITEM
    QString operacao; // C capture, E reversal
    QVariant valor;
    QString origem; // BALANCA, ARQUIVO, DIGITADO
    QVariant leitura;
    QVariant estavel;
};

// The fields of the dataset one weight button writes.
struct TCamposPeso
{
    QString peso;
    QString data;
    QString hora; // empty: none
    QString local; // empty: none; cleared by a reading of the scale and by a reversal
    QString usuario; // stamped with the database user after every press; empty: none
    // The date the user typed where the right allows it (invalid: the server's time), taken for a file read,
    // and also for a reading of the scale when dataDigitadaNaBalanca.
    QDateTime dataDigitada;
    bool dataDigitadaNaBalanca = false;
};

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

    // The weight of the current reading while it is stable (0 when it is not, or once a press took it) and the
    // message it came from.
    double Numero = 0;
    QString leituraNumero;
    // A reading is current for this long; afterwards the display says there is none and no weight is taken.
    // 0: twice the indicator's interval between readings (IntervaloPeso, in milliseconds), 1 s when that is unset.
    int msSemLeitura = 0;
    int validadeLeitura() const;
    // While a screen holds the scale, a lost link is tried again this often, without a box.
    int msReconexao = 3000;

    // At a screen's opening: the display at 0 with no reading; in scale mode the link opened and configured.
    void iniciar(bool balanca);
    TEstadoBalanca estado() const;
    static QString textoEstado(TEstadoBalanca estado);
    // The state in words beside the weight.
    QLabel *rotuloEstado() const { return m_rotuloEstado; }

    // One press of a weight button on the dataset: reverses the weight (estorno), or captures it from the weight
    // file (file mode, arquivo not null) or from the scale; logs it at once, stamps the user and consumes the
    // reading. The scale's weight is taken only from the current reading while it is stable: moving, silent,
    // disconnected, already taken, 0 and negative are refused with the state named. A weight file that gives no weight
    // is told and leaves the weight and its date as they were, and the press goes on. Returns the weight as the press
    // left it, none when the file gave none.
    std::optional<double>
    capturar(TQuery &ds, TCapturaPeso log, const TCamposPeso &campos, bool estorno, const QVariant &arquivo);

    // Routine "G": the reader takes the workstation's settings; the splitter its delimiters.
    void configurarBalanca();
    // Serial "S" or TCP "I" by the workstation's settings; anything else nothing. The search of the serial port,
    // where the workstation asks for it, goes on from the event loop.
    void conectarBalanca();
    // True while that search goes on.
    bool detectandoPorta() const { return !m_deteccao.isNull(); }
    // Closes the serial port and the TCP client and drops the readings not yet interpreted; no more reconnection.
    void liberarBalanca();
    // True while the screen holds the scale: a lost link is tried again.
    bool reconectando() const { return m_segura; }
    // True while the serial port is open or the TCP client connected or connecting.
    bool conectada() const;
    void lerPesoBalanca(const QString &texto);
    void lerPesoRotina(const QString &texto);
    void retraduzir();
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
    void leituraInterpretada(bool lida, bool estavel, double peso, const QString &texto);
    void aplicaEstado();
    void recusaLeitura() const;
    void perdeLeitura();
    void reconecta();
    void erroSerial(QSerialPort::SerialPortError erro);

    QLabel *m_visor;
    QLabel *m_rotuloEstado;
    QTimer *m_tmrEstado;
    bool m_iniciada = false;
    bool m_segura = false;
    bool m_tomada = false; // the current reading was taken by a press
    qint64 m_ultimaLeitura = -1;
    bool m_ultimaEstavel = false;
    std::optional<TEstadoBalanca> m_estadoExibido;
    TParametros m_parametros;
    QPointer<TDeteccaoPortaSerial> m_deteccao;
    QTimer *m_tmrLeitura;
    QTimer *m_tmrReconexao;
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

void registrarCapturaPeso(TDatabase &db, const TCapturaPeso &c);
// The same row inside the transaction open on db (weights typed by hand are logged with the save).
void registrarCapturaNaGravacao(TDatabase &db, const TCapturaPeso &c);
// Inside the save's transaction: the weight of f as typed by hand, when it differs from the stored one and from
// what the last press left (registrado).
void registrarPesoDigitado(TDatabase &db, const TField &f, const std::optional<double> &registrado, TCapturaPeso c);
