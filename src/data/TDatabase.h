#pragma once

#include "DbError.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>
#include <libpq-fe.h>
#include <memory>

class TQuery;

using PgResult = std::shared_ptr<PGresult>;

// A database connection under a name ("Data_Base"), as the screens' queries know it.
// It either attaches a handle opened by someone else (the host), which it never opens or closes,
// or opens its own connection from its parameter list and then runs AfterConnect.
class TDatabase : public QObject
{
    Q_OBJECT
public:
    explicit TDatabase(QObject *parent = nullptr);
    ~TDatabase() override;

    QString DatabaseName() const { return m_name; }
    void setDatabaseName(const QString &name);
    // The database registered under a name (case-insensitive), or null.
    static TDatabase *find(const QString &name);
    // As find, but raises when there is none.
    static TDatabase &byName(const QString &name);

    // Parameter list, one "NAME=VALUE" per line.
    QStringList &Params() { return m_params; }
    void setParams(const QStringList &params) { m_params = params; }
    // Value of a parameter (name case-insensitive), or a null QString.
    QString ParamValue(const QString &name) const;

    void attachHandle(PGconn *handle);
    void detachHandle();
    PGconn *Handle() const { return m_conn; }
    bool ownsHandle() const { return m_owned; }
    bool Connected() const;

    // Opens an own connection from the parameter list (URL, or HOST/SERVER NAME, PORT, DATABASE NAME,
    // USER NAME, PASSWORD), then runs AfterConnect; on its failure the connection is closed again.
    void Open();
    // Closes the datasets, then the own connection, or detaches a foreign handle.
    void Close();
    std::function<void(TDatabase &)> AfterConnect;

    // Waits for a lock inside this connection's transactions end in an error after this long (milliseconds).
    // Statements outside a transaction wait no longer either (a session setting, given before the next statement).
    int LockTimeout() const { return m_lockTimeoutMs; }
    void setLockTimeout(int ms) { m_lockTimeoutMs = ms; }
    // BEGIN and the transaction's lock_timeout go to the server with the transaction's first statement.
    void StartTransaction();
    void Commit();
    void Rollback();
    bool InTransaction() const;
    // Ends the open transaction without committing and without raising, dropping what is queued (failure paths).
    void DescartaTransacao();
    // Runs fn once the open transaction has ended (Commit or Rollback), or at once when none is open: what must not
    // wait for a person while the transaction holds its locks.
    void AposTransacao(std::function<void()> fn);

    // Runs one statement with positional ($n) parameters; raises EDatabaseError on failure.
    PgResult exec(const QString &sql, const QVector<QVariant> &params = {});
    // The same for a statement that runs again and again: the server parses and plans it once per connection
    // (kept by its text and parameter types).
    PgResult execPrepared(const QString &sql, const QVector<QVariant> &params = {});
    // Queues a statement that waits for no answer of its own: it goes to the server with the next statement that
    // does (or with COMMIT), all of them in one pipeline and one round trip. aoResultado gets its result when the
    // batch is back, or null when it did not run (an earlier statement failed, or the queue was dropped).
    // A failure anywhere in a batch rolls the transaction back and is raised once, as the first failed statement's.
    void Enfileira(const QString &sql,
                   const QVector<QVariant> &params,
                   bool preparado,
                   std::function<void(const PGresult *)> aoResultado = {});
    // Sends what is queued now.
    void EnviaFila();
    bool TemFila() const { return !m_fila.isEmpty() || m_inicioPendente; }

    // The login user of the connection (session_user: a role set later does not change it), asked once.
    QString SessionUser();

    // Runs a block whose writes must stay even when the caller's transaction rolls back: in a
    // transaction of its own when none is open here, otherwise on a second connection to the same
    // database (same role and kavro.* session settings) that commits at once.
    void ExecuteSelfCommitting(const std::function<void(TDatabase &)> &block);

    // Enables a password-protected group role on this connection: the server checks a proof of the password
    // bound to this connection (kavro.desafio_papel, kavro.verificar_senha_papel; the password is never sent),
    // then SET ROLE. False when the server refuses the proof. The second connection of self-committing blocks
    // proves the role the same way before it takes it.
    bool AtivaPapel(const QString &papel, const QString &senha);
    // True when the role was proven on this connection.
    bool PapelProvado(const QString &papel);

    // Custom session settings (kavro.*) that a second connection takes over from the first.
    static QStringList &sessionSettingNames();

    // Keeps the session as it is now (role and settings): a connection lost later is reset (the same PGconn, so
    // whoever handed it over keeps a valid pointer) and given this session again. The statement that met the loss
    // is never run again: it fails with a message that tells the user to check and retry.
    void GuardaSessao();

    // How long the outcome of a transaction whose COMMIT met a lost connection is waited for (milliseconds): the
    // connection tried again while no server takes it, the answer asked again while the server still runs the
    // transaction; then it is reported as unknown.
    void setEsperaDesfecho(int ms) { m_esperaDesfechoMs = ms; }

    // Datasets bound to this database (closed by Close and CloseDataSets).
    void registerDataSet(TQuery *q);
    void unregisterDataSet(TQuery *q);
    void CloseDataSets();

    // False when the connection is gone, including an idle one the server has dropped since its last use.
    static bool conexaoViva(PGconn *conn);

signals:
    // A lost connection is being connected again (true), or that has ended (false).
    void Reconectando(bool emCurso);

public:
    // Error of the last failed libpq call on a connection, as an exception.
    [[noreturn]] static void raise(PGconn *conn, const PGresult *res);

private:
    void requireConnection() const;
    // After a failed statement: when the connection is gone, resets it, gives it the kept session and raises.
    // A COMMIT that met the loss raises ECommitPerdido with what became of its transaction.
    void tratarConexaoPerdida();
    // PQreset without freezing the screens
    void restabelece();
    // the kept session (role, settings, the role's proof) given to the connection again
    void reaplicaSessao();
    // waits without freezing the screens; the connection is not used meanwhile
    void esperaSemCongelar(int ms);
    ECommitPerdido::Desfecho desfechoTransacao(quint64 xid);
    // the open transaction's id (0: none taken), and a COMMIT on its way
    quint64 m_xid = 0;
    bool m_commitEnviado = false;
    bool m_reiniciando = false;
    int m_esperaDesfechoMs = 10000;
    // role, session user and the statements that set the session's settings again
    struct TEstadoSessao
    {
        QString role, session, settings;
    };
    TEstadoSessao consultaEstadoSessao(const QStringList &nomes);
    TEstadoSessao m_sessaoGuardada;
    bool m_temSessaoGuardada = false;
    bool m_restabelecendo = false;
    void closeSide();
    // statements queued for the next batch; BEGIN and lock_timeout lead it when a transaction was started
    struct TPendente;
    QList<std::shared_ptr<TPendente>> m_fila;
    bool m_inicioPendente = false;
    // the one way to run a batch: the queue and then `ultimo` (may be null), one sync; the result of the last
    PgResult executaLote(std::shared_ptr<TPendente> ultimo);
    // drops the queue: its statements never run
    void descartaFila();
    // proof with the role's salted password hash, sha256(salt || password)
    bool provaPapel(const QString &papel, const QByteArray &hashSenha);
    QString m_name;
    QStringList m_params;
    PGconn *m_conn = nullptr;
    bool m_owned = false;
    int m_lockTimeoutMs = 15000;
    QList<TQuery *> m_dataSets;
    QList<std::function<void()>> m_aposTransacao;
    void executaAposTransacao();
    // the second connection of self-committing blocks, and the role and settings it was given
    PGconn *m_side = nullptr;
    QString m_sideState;
    // what this connection keeps while it lives: statements prepared on it (text and parameter types -> name)
    // and its login user; dropped when the handle changes
    void syncCaches();
    // the session's lock_timeout, set on this handle to this value
    void aplicaLockTimeout();
    PGconn *m_lockTimeoutEm = nullptr;
    int m_lockTimeoutAplicado = -1;
    QHash<QByteArray, QByteArray> m_prepared;
    QString m_sessionUser;
    PGconn *m_cacheOn = nullptr;
    QHash<QByteArray, QByteArray> m_sidePrepared;
    // the role proven on this connection and its salted hash, for the second connection
    QString m_papel;
    QByteArray m_hashPapel;
};
