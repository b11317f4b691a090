#include "TDatabase.h"

#include "DbError.h"
#include "SemSenha.h"
#include "TQuery.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QHash>
#include <QScopeGuard>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <poll.h>
#include <thread>
#include <utility>

namespace {

QHash<QString, TDatabase *> &registry()
{
    static QHash<QString, TDatabase *> r;
    return r;
}

// libpq cuts a text at its first NUL character: such a text is refused before it is sent.
[[noreturn]] void recusaNulo(QString text)
{
    text.replace(QChar(0), QStringLiteral("\\0"));
    if (text.size() > 40)
        text = text.left(40) + QStringLiteral("...");
    throw EDatabaseError(
        TDatabase::tr("O texto \"%1\" contém um caractere nulo (\\0) e não pode ser gravado. Corrija o texto e grave "
                      "novamente.")
            .arg(text));
}

// A UTF-16 surrogate without its pair has no UTF-8 form (it would be stored as "?"): such a text is refused, the
// lone halves shown as \uXXXX.
void recusaSurrogateSolto(const QString &text)
{
    QString visivel;
    bool solto = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            visivel += c;
            visivel += text.at(++i);
        } else if (c.isSurrogate()) {
            solto = true;
            visivel += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        } else {
            visivel += c;
        }
    }
    if (!solto)
        return;
    if (visivel.size() > 40)
        visivel = visivel.left(40) + QStringLiteral("...");
    throw EDatabaseError(TDatabase::tr("O texto \"%1\" contém um caractere inválido (metade de um par UTF-16) e não "
                                       "pode ser gravado. Corrija o texto e grave novamente.")
                             .arg(visivel));
}

// A text that cannot travel whole to the server is refused before it is sent.
void verificaTexto(const QString &text)
{
    if (text.contains(QChar(0)))
        recusaNulo(text);
    recusaSurrogateSolto(text);
}

// Parameter values as libpq text, with a type the server takes as a hint (0 = let the server infer).
// A statement's result that is an error (or no result at all).
bool falhou(const PGresult *r)
{
    const auto st = r ? PQresultStatus(r) : PGRES_FATAL_ERROR;
    return st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK && st != PGRES_EMPTY_QUERY;
}

struct BoundParams
{
    QVector<QByteArray> data;
    QVector<Oid> types;
    QVector<const char *> values;
    QVector<int> lengths;
    QVector<int> formats;

    explicit BoundParams(const QVector<QVariant> &params)
    {
        const int n = params.size();
        data.resize(n);
        types.resize(n);
        values.resize(n);
        lengths.resize(n);
        formats.resize(n);
        for (int i = 0; i < n; ++i) {
            const QVariant &v = params.at(i);
            types[i] = 0;
            formats[i] = 0;
            if (v.isNull() || !v.isValid()) {
                values[i] = nullptr;
                lengths[i] = 0;
                continue;
            }
            switch (v.typeId()) {
            case QMetaType::Double:
            case QMetaType::Float:
                data[i] = QByteArray::number(v.toDouble(), 'g', 17);
                types[i] = 1700; // numeric
                break;
            case QMetaType::Int:
            case QMetaType::UInt:
            case QMetaType::LongLong:
            case QMetaType::ULongLong:
            case QMetaType::Long:
            case QMetaType::Short:
                data[i] = QByteArray::number(v.toLongLong());
                types[i] = 1700;
                break;
            case QMetaType::Bool:
                data[i] = v.toBool() ? "1" : "0";
                types[i] = 1700;
                break;
            case QMetaType::QDateTime:
                data[i] = v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")).toLatin1();
                types[i] = 1114; // timestamp
                break;
            case QMetaType::QDate:
                data[i] = v.toDate().toString(QStringLiteral("yyyy-MM-dd")).toLatin1();
                types[i] = 1114;
                break;
            case QMetaType::QByteArray:
                data[i] = v.toByteArray();
                types[i] = 17; // bytea, sent in binary
                formats[i] = 1;
                break;
            default: {
                const QString text = v.toString();
                verificaTexto(text);
                data[i] = text.toUtf8();
                break;
            }
            }
            values[i] = data[i].constData();
            lengths[i] = int(data[i].size());
        }
    }
};

// Every text goes to and comes from the server as UTF-8; raises when the server does not take it.
void usaUtf8(PGconn *c)
{
    if (PQsetClientEncoding(c, "UTF8") != 0)
        throw EDatabaseError(TDatabase::tr("A conexão com o banco de dados não aceitou a codificação UTF-8."),
                             QString(),
                             QString::fromUtf8(PQerrorMessage(c)).trimmed());
}

// Connects with keyword/value pairs; raises with the library's message on failure.
PGconn *connectWith(const QVector<QByteArray> &keys, const QVector<QByteArray> &vals, bool expandDbname)
{
    QVector<const char *> k, v;
    for (int i = 0; i < keys.size(); ++i) {
        k << keys[i].constData();
        v << vals[i].constData();
    }
    k << nullptr;
    v << nullptr;
    PGconn *c = PQconnectdbParams(k.constData(), v.constData(), expandDbname ? 1 : 0);
    if (PQstatus(c) != CONNECTION_OK) {
        QString msg = QString::fromUtf8(PQerrorMessage(c)).trimmed();
        PQfinish(c);
        // the library may quote the parameters it could not parse, passwords included
        for (int i = 0; i < keys.size(); ++i) {
            if (keys[i] == "dbname")
                msg = semSenha(msg, QString::fromUtf8(vals[i]));
            else if (keys[i] == "password" && !vals[i].isEmpty())
                msg.replace(QString::fromUtf8(vals[i]), QStringLiteral("****"));
        }
        throw EDatabaseError(msg);
    }
    try {
        usaUtf8(c);
    } catch (...) {
        PQfinish(c);
        throw;
    }
    return c;
}

} // namespace

struct TDatabase::TPendente
{
    QByteArray sql;
    BoundParams params;
    bool preparado = false;
    std::function<void(const PGresult *)> aoResultado;
};

TDatabase::TDatabase(QObject *parent)
    : QObject(parent)
{
}

TDatabase::~TDatabase()
{
    descartaFila();
    for (TQuery *q : std::as_const(m_dataSets))
        q->databaseGone(this);
    m_dataSets.clear();
    closeSide();
    if (m_owned && m_conn)
        PQfinish(m_conn);
    m_conn = nullptr;
    m_cacheOn = nullptr;
    if (!m_name.isEmpty() && registry().value(m_name.toLower()) == this)
        registry().remove(m_name.toLower());
}

void TDatabase::setDatabaseName(const QString &name)
{
    if (!m_name.isEmpty() && registry().value(m_name.toLower()) == this)
        registry().remove(m_name.toLower());
    m_name = name;
    if (!name.isEmpty())
        registry().insert(name.toLower(), this);
}

TDatabase *TDatabase::find(const QString &name)
{
    return registry().value(name.toLower(), nullptr);
}

TDatabase &TDatabase::byName(const QString &name)
{
    TDatabase *db = find(name);
    if (!db)
        throw EDatabaseError(TDatabase::tr("Banco de dados '%1' não encontrado").arg(name));
    return *db;
}

QString TDatabase::ParamValue(const QString &name) const
{
    for (const QString &line : m_params) {
        const int eq = line.indexOf(QLatin1Char('='));
        if (eq >= 0 && line.left(eq).trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return line.mid(eq + 1);
    }
    return QString();
}

void TDatabase::attachHandle(PGconn *handle)
{
    if (handle != m_conn) {
        closeSide();
        descartaFila();
    }
    if (m_owned && m_conn && m_conn != handle)
        PQfinish(m_conn);
    m_conn = handle;
    m_cacheOn = nullptr;
    m_owned = false;
}

void TDatabase::detachHandle()
{
    closeSide();
    descartaFila();
    if (m_owned && m_conn)
        PQfinish(m_conn);
    m_conn = nullptr;
    m_cacheOn = nullptr;
    m_owned = false;
}

bool TDatabase::Connected() const
{
    return m_conn && PQstatus(m_conn) == CONNECTION_OK;
}

void TDatabase::requireConnection() const
{
    if (!m_conn)
        throw EDatabaseError(TDatabase::tr("Banco de dados '%1' não está conectado").arg(m_name));
    if (m_reiniciando)
        throw EDatabaseError(TDatabase::tr("A conexão com o banco de dados está sendo restabelecida. Aguarde e tente "
                                           "novamente."),
                             QStringLiteral("08006"));
}

void TDatabase::Open()
{
    if (m_conn)
        return;
    QByteArray conninfo;
    const QString url = ParamValue(QStringLiteral("URL"));
    QVector<QByteArray> keys, vals;
    auto add = [&](const char *key, const QString &value) {
        if (!value.isEmpty()) {
            keys << QByteArray(key);
            vals << value.toUtf8();
        }
    };
    if (!url.isEmpty()) {
        add("dbname", url);
    } else {
        QString host = ParamValue(QStringLiteral("HOST"));
        if (host.isEmpty())
            host = ParamValue(QStringLiteral("SERVER NAME"));
        add("host", host);
        add("port", ParamValue(QStringLiteral("PORT")));
        add("dbname", ParamValue(QStringLiteral("DATABASE NAME")));
        add("user", ParamValue(QStringLiteral("USER NAME")));
        add("password", ParamValue(QStringLiteral("PASSWORD")));
    }
    add("application_name", QStringLiteral("balancao"));
    PGconn *c = connectWith(keys, vals, true);
    m_conn = c;
    m_cacheOn = nullptr;
    m_owned = true;
    try {
        if (AfterConnect)
            AfterConnect(*this);
        GuardaSessao();
    } catch (...) {
        PQfinish(m_conn);
        m_conn = nullptr;
        m_cacheOn = nullptr;
        m_owned = false;
        throw;
    }
}

void TDatabase::Close()
{
    CloseDataSets();
    detachHandle();
}

bool TDatabase::InTransaction() const
{
    if (!m_conn)
        return false;
    if (m_inicioPendente)
        return true;
    const auto st = PQtransactionStatus(m_conn);
    return st == PQTRANS_INTRANS || st == PQTRANS_INERROR || st == PQTRANS_ACTIVE;
}

void TDatabase::StartTransaction()
{
    requireConnection();
    if (InTransaction())
        throw EDatabaseError(TDatabase::tr("Transação já está ativa"));
    m_inicioPendente = true;
}

void TDatabase::Commit()
{
    requireConnection();
    if (m_inicioPendente && m_fila.isEmpty()) {
        // nothing was sent: there is nothing to commit
        m_inicioPendente = false;
        executaAposTransacao();
        return;
    }
    try {
        // the transaction's id is known before its COMMIT leaves
        if (m_inicioPendente)
            EnviaFila();
        m_commitEnviado = true;
        const auto fim = qScopeGuard([this] { m_commitEnviado = false; });
        exec(QStringLiteral("COMMIT"));
    } catch (...) {
        executaAposTransacao();
        throw;
    }
    executaAposTransacao();
}

void TDatabase::Rollback()
{
    requireConnection();
    descartaFila();
    // a transaction that already ended (a failed batch ends its own) is not ended twice
    if (PQtransactionStatus(m_conn) != PQTRANS_IDLE)
        exec(QStringLiteral("ROLLBACK"));
    executaAposTransacao();
}

void TDatabase::DescartaTransacao()
{
    descartaFila();
    if (m_conn && PQtransactionStatus(m_conn) != PQTRANS_IDLE)
        PQclear(PQexec(m_conn, "ROLLBACK"));
}

void TDatabase::AposTransacao(std::function<void()> fn)
{
    if (!InTransaction()) {
        fn();
        return;
    }
    m_aposTransacao << std::move(fn);
}

void TDatabase::executaAposTransacao()
{
    if (InTransaction())
        return;
    const auto pendentes = std::exchange(m_aposTransacao, {});
    for (const auto &fn : pendentes)
        fn();
}

void TDatabase::raise(PGconn *conn, const PGresult *res)
{
    if (res) {
        const char *primary = PQresultErrorField(res, PG_DIAG_MESSAGE_PRIMARY);
        const char *state = PQresultErrorField(res, PG_DIAG_SQLSTATE);
        const char *detail = PQresultErrorField(res, PG_DIAG_MESSAGE_DETAIL);
        QString msg = primary ? QString::fromUtf8(primary) : QString::fromUtf8(PQresultErrorMessage(res)).trimmed();
        if (msg.isEmpty())
            msg = QString::fromUtf8(PQerrorMessage(conn)).trimmed();
        throw EDatabaseError(msg, QString::fromLatin1(state ? state : ""), QString::fromUtf8(detail ? detail : ""));
    }
    throw EDatabaseError(QString::fromUtf8(PQerrorMessage(conn)).trimmed());
}

void TDatabase::aplicaLockTimeout()
{
    if (m_lockTimeoutEm == m_conn && m_lockTimeoutAplicado == m_lockTimeoutMs)
        return;
    // outside a transaction only (a transaction sets its own, and a setting made inside one would end with it)
    if (PQtransactionStatus(m_conn) != PQTRANS_IDLE)
        return;
    const QByteArray set = "SET lock_timeout = " + QByteArray::number(m_lockTimeoutMs);
    PgResult r(PQexec(m_conn, set.constData()), PQclear);
    if (falhou(r.get()))
        raise(m_conn, r.get());
    m_lockTimeoutEm = m_conn;
    m_lockTimeoutAplicado = m_lockTimeoutMs;
}

PgResult TDatabase::exec(const QString &sql, const QVector<QVariant> &params)
{
    requireConnection();
    verificaTexto(sql);
    if (TemFila())
        return executaLote(std::make_shared<TPendente>(TPendente {sql.toUtf8(), BoundParams(params), false, {}}));
    aplicaLockTimeout();
    const QByteArray text = sql.toUtf8();
    PGresult *raw;
    if (params.isEmpty()) {
        raw = PQexec(m_conn, text.constData()); // also takes several statements and blocks
    } else {
        BoundParams b(params);
        raw = PQexecParams(m_conn,
                           text.constData(),
                           int(params.size()),
                           b.types.constData(),
                           b.values.constData(),
                           b.lengths.constData(),
                           b.formats.constData(),
                           0);
    }
    PgResult res(raw, PQclear);
    if (falhou(raw)) {
        tratarConexaoPerdida();
        raise(m_conn, raw);
    }
    return res;
}

void TDatabase::Enfileira(const QString &sql,
                          const QVector<QVariant> &params,
                          bool preparado,
                          std::function<void(const PGresult *)> aoResultado)
{
    requireConnection();
    verificaTexto(sql);
    m_fila << std::make_shared<TPendente>(
        TPendente {sql.toUtf8(), BoundParams(params), preparado, std::move(aoResultado)});
}

void TDatabase::EnviaFila()
{
    if (m_conn && !m_fila.isEmpty())
        executaLote(nullptr);
}

void TDatabase::descartaFila()
{
    m_inicioPendente = false;
    const auto fila = std::exchange(m_fila, {});
    for (const auto &p : fila)
        if (p->aoResultado)
            p->aoResultado(nullptr);
}

PgResult TDatabase::executaLote(std::shared_ptr<TPendente> ultimo)
{
    requireConnection();
    QList<std::shared_ptr<TPendente>> fila = std::exchange(m_fila, {});
    if (std::exchange(m_inicioPendente, false)) {
        // a lock held by another workstation (whose operator may be reading a message box) ends in an error after
        // a while instead of freezing this one; the setting ends with the transaction
        // the transaction's id, to learn after a lost connection whether a COMMIT on its way was carried out
        // (a read-only transaction takes none)
        m_xid = 0;
        fila.prepend(std::make_shared<TPendente>(
            TPendente {"select case when current_setting('transaction_read_only')::bool then null "
                       "else pg_current_xact_id() end::text",
                       BoundParams({}),
                       false,
                       [this](const PGresult *r) {
                           if (r && PQntuples(r) == 1 && !PQgetisnull(r, 0, 0))
                               m_xid = QByteArray(PQgetvalue(r, 0, 0)).toULongLong();
                       }}));
        fila.prepend(std::make_shared<TPendente>(
            TPendente {"SET LOCAL lock_timeout = " + QByteArray::number(m_lockTimeoutMs), BoundParams({}), false, {}}));
        fila.prepend(std::make_shared<TPendente>(TPendente {"BEGIN", BoundParams({}), false, {}}));
    } else {
        aplicaLockTimeout();
    }
    if (ultimo)
        fila << ultimo;
    syncCaches();

    // what was sent, in order: a statement prepared on the way gives a result of its own before the statement's
    struct TEnviado
    {
        std::shared_ptr<TPendente> pendente; // null for a PREPARE
        QByteArray chave, nome; // of a statement prepared on the way
        PgResult resultado;
    };
    QVector<TEnviado> enviados;
    QString falhaEnvio;
    if (!PQenterPipelineMode(m_conn)) {
        falhaEnvio = QString::fromUtf8(PQerrorMessage(m_conn)).trimmed();
    } else {
        // small batches: blocking sends cannot fill the server's buffers while it waits for us to read
        for (const auto &p : std::as_const(fila)) {
            const BoundParams &b = p->params;
            const int n = int(b.values.size());
            int enviado;
            if (p->preparado) {
                QByteArray chave = p->sql;
                for (const Oid t : b.types)
                    chave += ';' + QByteArray::number(t);
                QByteArray nome = m_prepared.value(chave);
                if (nome.isEmpty()) {
                    static std::atomic<quint64> seq {0};
                    nome = "balancao_lote_" + QByteArray::number(++seq);
                    if (!PQsendPrepare(m_conn, nome.constData(), p->sql.constData(), n, b.types.constData())) {
                        falhaEnvio = QString::fromUtf8(PQerrorMessage(m_conn)).trimmed();
                        break;
                    }
                    enviados.push_back({nullptr, chave, nome, {}});
                }
                enviado = PQsendQueryPrepared(
                    m_conn, nome.constData(), n, b.values.constData(), b.lengths.constData(), b.formats.constData(), 0);
            } else {
                enviado = PQsendQueryParams(m_conn,
                                            p->sql.constData(),
                                            n,
                                            b.types.constData(),
                                            b.values.constData(),
                                            b.lengths.constData(),
                                            b.formats.constData(),
                                            0);
            }
            if (!enviado) {
                falhaEnvio = QString::fromUtf8(PQerrorMessage(m_conn)).trimmed();
                break;
            }
            enviados.push_back({p, {}, {}, {}});
        }
        if (!PQpipelineSync(m_conn) && falhaEnvio.isEmpty())
            falhaEnvio = QString::fromUtf8(PQerrorMessage(m_conn)).trimmed();
        // each statement's results end with a null; the batch ends with the sync
        for (TEnviado &e : enviados) {
            while (PGresult *r = PQgetResult(m_conn)) {
                if (!e.resultado)
                    e.resultado = PgResult(r, PQclear);
                else
                    PQclear(r);
            }
            if (PQstatus(m_conn) == CONNECTION_BAD)
                break;
        }
        while (PQstatus(m_conn) != CONNECTION_BAD) {
            PGresult *r = PQgetResult(m_conn);
            if (!r)
                break;
            const bool sync = PQresultStatus(r) == PGRES_PIPELINE_SYNC;
            PQclear(r);
            if (sync)
                break;
        }
        PQexitPipelineMode(m_conn);
    }

    // the first failure is the batch's; the statements after it were skipped by the server
    PgResult falha;
    PgResult ultimoResultado;
    for (const TEnviado &e : std::as_const(enviados)) {
        const bool ok = e.resultado && !falhou(e.resultado.get());
        if (!e.pendente) {
            if (ok)
                m_prepared.insert(e.chave, e.nome);
        }
        if (!ok && !falha && e.resultado && PQresultStatus(e.resultado.get()) != PGRES_PIPELINE_ABORTED)
            falha = e.resultado;
        if (e.pendente && e.pendente == ultimo)
            ultimoResultado = e.resultado;
        if (e.pendente && e.pendente->aoResultado)
            e.pendente->aoResultado(ok ? e.resultado.get() : nullptr);
    }
    // statements never sent did not run either
    for (const auto &p : std::as_const(fila)) {
        const bool enviado =
            std::any_of(enviados.cbegin(), enviados.cend(), [&](const TEnviado &e) { return e.pendente == p; });
        if (!enviado && p->aoResultado)
            p->aoResultado(nullptr);
    }
    if (falha) {
        const char *state = PQresultErrorField(falha.get(), PG_DIAG_SQLSTATE);
        if (state && qstrcmp(state, "26000") == 0)
            m_prepared.clear();
    }
    tratarConexaoPerdida();
    if (!falha && falhaEnvio.isEmpty() && ultimoResultado)
        return ultimoResultado;
    if (!falha && falhaEnvio.isEmpty() && !ultimo)
        return {};
    // the transaction cannot go on: it ends here, and what waited for its end runs now
    if (PQstatus(m_conn) != CONNECTION_BAD && PQtransactionStatus(m_conn) != PQTRANS_IDLE) {
        PQclear(PQexec(m_conn, "ROLLBACK"));
        executaAposTransacao();
    }
    if (falha)
        raise(m_conn, falha.get());
    throw EDatabaseError(falhaEnvio.isEmpty() ? QString::fromUtf8(PQerrorMessage(m_conn)).trimmed() : falhaEnvio);
}

void TDatabase::syncCaches()
{
    if (m_cacheOn == m_conn)
        return;
    m_prepared.clear();
    m_sessionUser.clear();
    m_cacheOn = m_conn;
}

QString TDatabase::SessionUser()
{
    requireConnection();
    syncCaches();
    if (m_sessionUser.isEmpty()) {
        PgResult r = exec(QStringLiteral("select session_user::text"));
        m_sessionUser = QString::fromUtf8(PQgetvalue(r.get(), 0, 0));
    }
    return m_sessionUser;
}

PgResult TDatabase::execPrepared(const QString &sql, const QVector<QVariant> &params)
{
    requireConnection();
    verificaTexto(sql);
    if (TemFila())
        return executaLote(std::make_shared<TPendente>(TPendente {sql.toUtf8(), BoundParams(params), true, {}}));
    aplicaLockTimeout();
    syncCaches();
    const QByteArray text = sql.toUtf8();
    BoundParams b(params);
    QByteArray key = text;
    for (const Oid t : b.types)
        key += ';' + QByteArray::number(t);
    QByteArray name = m_prepared.value(key);
    if (name.isEmpty()) {
        // unique in the process, so a handle attached again never meets a name it used before
        static std::atomic<quint64> seq {0};
        const QByteArray fresh = "balancao_" + QByteArray::number(++seq);
        PgResult prep(PQprepare(m_conn, fresh.constData(), text.constData(), int(params.size()), b.types.constData()),
                      PQclear);
        if (!prep || PQresultStatus(prep.get()) != PGRES_COMMAND_OK) {
            tratarConexaoPerdida();
            raise(m_conn, prep.get());
        }
        m_prepared.insert(key, fresh);
        name = fresh;
    }
    PGresult *raw = PQexecPrepared(m_conn,
                                   name.constData(),
                                   int(params.size()),
                                   b.values.constData(),
                                   b.lengths.constData(),
                                   b.formats.constData(),
                                   0);
    PgResult res(raw, PQclear);
    if (falhou(raw)) {
        // dropped on the server (DISCARD by the host): prepared again next time; this run is not retried
        const char *state = raw ? PQresultErrorField(raw, PG_DIAG_SQLSTATE) : nullptr;
        if (state && qstrcmp(state, "26000") == 0)
            m_prepared.remove(key);
        tratarConexaoPerdida();
        raise(m_conn, raw);
    }
    return res;
}

void TDatabase::ExecuteSelfCommitting(const std::function<void(TDatabase &)> &block)
{
    requireConnection();
    if (!InTransaction()) {
        StartTransaction();
        try {
            block(*this);
            Commit();
        } catch (...) {
            DescartaTransacao();
            throw;
        }
        return;
    }

    // A second connection, kept open while this one lives: same role and session settings as the caller's
    // session; a lock held by the caller's open transaction must end in an error, not in a wait that the
    // single thread can never end (custom settings are not listed in pg_settings: they are carried by name).
    const TEstadoSessao e = consultaEstadoSessao(sessionSettingNames());
    const QString &role = e.role;
    const QString &session = e.session;
    const QString &settings = e.settings;
    const QString state = role + QLatin1Char('\n') + settings + QLatin1Char('\n') + QString::number(m_lockTimeoutMs);

    // a connection the server dropped while it was idle is opened again before use (nothing was sent on it)
    if (m_side && !conexaoViva(m_side))
        closeSide();
    if (!m_side) {
        // the options of this connection (PQconninfo includes the password it used)
        QVector<QByteArray> keys, vals;
        PQconninfoOption *opts = PQconninfo(m_conn);
        if (!opts)
            throw EDatabaseError(TDatabase::tr("Não foi possível abrir uma conexão autônoma"));
        for (PQconninfoOption *o = opts; o->keyword; ++o) {
            if (o->val && *o->val) {
                keys << QByteArray(o->keyword);
                vals << QByteArray(o->val);
            }
        }
        PQconninfoFree(opts);
        m_side = connectWith(keys, vals, false);
        m_sideState.clear();
    }
    TDatabase side;
    side.attachHandle(m_side);
    // its lock_timeout is part of its state, set below when the state changes
    side.setLockTimeout(m_lockTimeoutMs);
    side.m_lockTimeoutEm = m_side;
    side.m_lockTimeoutAplicado = m_lockTimeoutMs;
    // a lost second connection is not reset in place: it is closed below and opened again by the next block
    side.m_restabelecendo = true;
    // the statements prepared on the second connection outlive this wrapper
    side.syncCaches();
    side.m_prepared.swap(m_sidePrepared);
    struct KeepPrepared
    {
        TDatabase &side, &self;
        ~KeepPrepared() { self.m_sidePrepared.swap(side.m_prepared); }
    } keep {side, *this};
    try {
        if (m_sideState != state) {
            side.exec(QStringLiteral("reset role; set lock_timeout = %1").arg(m_lockTimeoutMs));
            if (role != session && !m_papel.isEmpty() && role == m_papel.toLower()) {
                if (!side.provaPapel(m_papel, m_hashPapel))
                    throw EDatabaseError(TDatabase::tr("Senha inválida para o papel %1").arg(m_papel.toUpper()));
            } else if (role != session) {
                PgResult q = side.exec(QStringLiteral("select quote_ident($1)"), {role});
                side.exec(QStringLiteral("set role ") + QString::fromUtf8(PQgetvalue(q.get(), 0, 0)));
            }
            if (!settings.isEmpty())
                side.exec(settings);
            m_sideState = state;
        }
        side.StartTransaction();
        block(side);
        side.Commit();
    } catch (...) {
        side.DescartaTransacao();
        side.attachHandle(nullptr);
        if (PQstatus(m_side) == CONNECTION_BAD)
            closeSide();
        throw;
    }
    side.attachHandle(nullptr);
}

TDatabase::TEstadoSessao TDatabase::consultaEstadoSessao(const QStringList &nomes)
{
    PgResult s = exec(
        QStringLiteral("select current_user::text, session_user::text, "
                       "coalesce((select string_agg(format('select set_config(%L, %L, false)', name, setting), ';') "
                       "from (select name, setting from pg_settings where source = 'session' and context = 'user' "
                       "and name not in ('role', 'session_authorization', 'transaction_isolation', "
                       "'transaction_read_only', 'transaction_deferrable') "
                       "union all select n, current_setting(n, true) from unnest($1::text[]) n "
                       "where current_setting(n, true) is not null) v), '')"),
        {QStringLiteral("{") + nomes.join(QLatin1Char(',')) + QStringLiteral("}")});
    return {QString::fromUtf8(PQgetvalue(s.get(), 0, 0)),
            QString::fromUtf8(PQgetvalue(s.get(), 0, 1)),
            QString::fromUtf8(PQgetvalue(s.get(), 0, 2))};
}

void TDatabase::GuardaSessao()
{
    requireConnection();
    // the session key stays the same across a reset: what the session wrote under it is still its own
    QStringList nomes = sessionSettingNames();
    nomes << QStringLiteral("kavro.sessao");
    m_sessaoGuardada = consultaEstadoSessao(nomes);
    m_temSessaoGuardada = true;
}

void TDatabase::tratarConexaoPerdida()
{
    if (!m_conn || PQstatus(m_conn) != CONNECTION_BAD || m_restabelecendo)
        return;
    m_restabelecendo = true;
    const auto fim = qScopeGuard([this] { m_restabelecendo = false; });
    const bool commitEnviado = m_commitEnviado;
    const quint64 xid = std::exchange(m_xid, 0);
    // what lived on the old backend is gone with it
    descartaFila();
    m_prepared.clear();
    m_sessionUser.clear();
    m_lockTimeoutEm = nullptr;
    closeSide();
    // the transaction is over: what waited for its end runs now
    const auto pendentes = std::exchange(m_aposTransacao, {});
    const auto reconecta = [this]() -> QString {
        restabelece();
        if (PQstatus(m_conn) != CONNECTION_OK)
            return QString::fromUtf8(PQerrorMessage(m_conn)).trimmed();
        try {
            reaplicaSessao();
        } catch (const std::exception &e) {
            return QString::fromUtf8(e.what());
        }
        return QString();
    };
    QString falha = reconecta();
    // the outcome of a COMMIT is worth a while: a standby may be being promoted
    QElapsedTimer relogio;
    relogio.start();
    while (commitEnviado && xid != 0 && !falha.isEmpty() && relogio.elapsed() < m_esperaDesfechoMs) {
        esperaSemCongelar(200);
        falha = reconecta();
    }
    for (const auto &fn : pendentes)
        fn();
    if (commitEnviado) {
        // the COMMIT may have been carried out before the loss: the server that holds the data now tells
        const ECommitPerdido::Desfecho d =
            falha.isEmpty() && xid != 0 ? desfechoTransacao(xid) : ECommitPerdido::Desconhecido;
        switch (d) {
        case ECommitPerdido::Gravado:
            throw ECommitPerdido(tr("A conexão com o banco de dados foi perdida durante a gravação e foi "
                                    "restabelecida. A gravação foi concluída."),
                                 d,
                                 xid);
        case ECommitPerdido::NaoGravado:
            throw ECommitPerdido(tr("A conexão com o banco de dados foi perdida durante a gravação e foi "
                                    "restabelecida. Os dados não foram gravados: confira-os e tente novamente."),
                                 d,
                                 xid);
        case ECommitPerdido::Desconhecido:
            throw ECommitPerdido(tr("A conexão com o banco de dados foi perdida durante a gravação e não se sabe se "
                                    "os dados foram gravados. Confira-os antes de tentar novamente."),
                                 d,
                                 xid,
                                 falha);
        }
    }
    if (!falha.isEmpty())
        throw EDatabaseError(tr("A conexão com o banco de dados foi perdida e não pôde ser restabelecida. Verifique a "
                                "rede e o servidor e tente novamente."),
                             QStringLiteral("08006"),
                             falha);
    throw EDatabaseError(tr("A conexão com o banco de dados foi perdida e foi restabelecida. A última operação não "
                            "foi concluída: confira os dados e tente novamente."),
                         QStringLiteral("08006"));
}

void TDatabase::restabelece()
{
    // the reset runs on a thread of its own with the connection's own timeouts, trying each host of the
    // connection in turn; meanwhile the screens are painted again (no input reaches them) and nothing else may use
    // the connection
    if (!QCoreApplication::instance() || QThread::currentThread() != QCoreApplication::instance()->thread()) {
        PQreset(m_conn);
        return;
    }
    m_reiniciando = true;
    emit Reconectando(true);
    QEventLoop espera;
    PGconn *conn = m_conn;
    std::thread reset([conn, &espera] {
        PQreset(conn);
        QMetaObject::invokeMethod(&espera, &QEventLoop::quit, Qt::QueuedConnection);
    });
    // the quit is queued: it ends the loop even when the reset was over before the loop started
    espera.exec(QEventLoop::ExcludeUserInputEvents);
    reset.join();
    m_reiniciando = false;
    emit Reconectando(false);
}

void TDatabase::esperaSemCongelar(int ms)
{
    if (!QCoreApplication::instance() || QThread::currentThread() != QCoreApplication::instance()->thread()) {
        QThread::msleep(ms);
        return;
    }
    m_reiniciando = true;
    QEventLoop espera;
    QTimer::singleShot(ms, &espera, &QEventLoop::quit);
    espera.exec(QEventLoop::ExcludeUserInputEvents);
    m_reiniciando = false;
}

void TDatabase::reaplicaSessao()
{
    usaUtf8(m_conn);
    // an own connection runs its after-connect steps again; a handed-over one takes the role it had
    if (m_owned && AfterConnect) {
        AfterConnect(*this);
    } else if (m_papel.isEmpty() && m_temSessaoGuardada && m_sessaoGuardada.role != m_sessaoGuardada.session) {
        PgResult q = exec(QStringLiteral("select quote_ident($1)"), {m_sessaoGuardada.role});
        exec(QStringLiteral("set role ") + QString::fromUtf8(PQgetvalue(q.get(), 0, 0)));
    }
    if (m_temSessaoGuardada && !m_sessaoGuardada.settings.isEmpty())
        exec(m_sessaoGuardada.settings);
    // the proof of the role belongs to the server process and the session key: prove it again under
    // the key given back
    if (!m_papel.isEmpty() && !provaPapel(m_papel, m_hashPapel))
        throw EDatabaseError(TDatabase::tr("Senha inválida para o papel %1").arg(m_papel.toUpper()));
}

ECommitPerdido::Desfecho TDatabase::desfechoTransacao(quint64 xid)
{
    // the old server process may still be finishing the transaction: asked again for a while
    QElapsedTimer relogio;
    relogio.start();
    for (;;) {
        QString estado;
        try {
            PgResult r = exec(QStringLiteral("select pg_xact_status($1::text::xid8)"), {QString::number(xid)});
            if (!PQgetisnull(r.get(), 0, 0))
                estado = QString::fromUtf8(PQgetvalue(r.get(), 0, 0));
        } catch (const EDatabaseError &) {
            // an id the server never gave out ("in the future"): it never saw the transaction
            return ECommitPerdido::Desconhecido;
        }
        if (estado == QLatin1String("committed"))
            return ECommitPerdido::Gravado;
        if (estado == QLatin1String("aborted"))
            return ECommitPerdido::NaoGravado;
        if (estado != QLatin1String("in progress") || relogio.elapsed() >= m_esperaDesfechoMs)
            return ECommitPerdido::Desconhecido;
        esperaSemCongelar(50);
    }
}

bool TDatabase::AtivaPapel(const QString &papel, const QString &senha)
{
    PgResult r = exec(QStringLiteral("select salt from kavro.desafio_papel($1)"), {papel});
    const QByteArray salt = PQgetisnull(r.get(), 0, 0) ? QByteArray() : QByteArray(PQgetvalue(r.get(), 0, 0));
    const QByteArray hash = QCryptographicHash::hash(salt + senha.toUtf8(), QCryptographicHash::Sha256);
    if (!provaPapel(papel, hash))
        return false;
    m_papel = papel;
    m_hashPapel = hash;
    return true;
}

bool TDatabase::provaPapel(const QString &papel, const QByteArray &hashSenha)
{
    PgResult d = exec(QStringLiteral("select desafio, quote_ident(lower($1)) from kavro.desafio_papel($1)"), {papel});
    const QByteArray desafio(PQgetvalue(d.get(), 0, 0));
    const QString prova =
        QString::fromLatin1(QCryptographicHash::hash(desafio + hashSenha, QCryptographicHash::Sha256).toHex());
    PgResult ok = exec(QStringLiteral("select kavro.verificar_senha_papel($1, $2)"), {papel, prova});
    if (qstrcmp(PQgetvalue(ok.get(), 0, 0), "t") != 0)
        return false;
    exec(QStringLiteral("set role ") + QString::fromUtf8(PQgetvalue(d.get(), 0, 1)));
    return true;
}

bool TDatabase::PapelProvado(const QString &papel)
{
    PgResult r = exec(QStringLiteral("select kavro.papel_provado($1)"), {papel});
    return qstrcmp(PQgetvalue(r.get(), 0, 0), "t") == 0;
}

bool TDatabase::conexaoViva(PGconn *conn)
{
    if (!conn || PQstatus(conn) != CONNECTION_OK)
        return false;
    if (PQtransactionStatus(conn) != PQTRANS_IDLE)
        return true;
    // an idle connection has nothing to read unless the server said goodbye (an error, then the end of the stream);
    // notices and notifications are read and dropped
    for (int i = 0; i < 8; ++i) {
        pollfd p {PQsocket(conn), POLLIN, 0};
        if (p.fd < 0)
            return false;
        const int ready = poll(&p, 1, 0);
        if (ready < 0)
            return false;
        if (ready == 0)
            break;
        if (!PQconsumeInput(conn) || PQstatus(conn) != CONNECTION_OK)
            return false;
        while (PGnotify *n = PQnotifies(conn))
            PQfreemem(n);
    }
    return PQstatus(conn) == CONNECTION_OK;
}

void TDatabase::closeSide()
{
    if (m_side)
        PQfinish(m_side);
    m_side = nullptr;
    m_sideState.clear();
    m_sidePrepared.clear();
}

QStringList &TDatabase::sessionSettingNames()
{
    static QStringList names {QStringLiteral("kavro.empresa"), QStringLiteral("kavro.versao_modulo")};
    return names;
}

void TDatabase::registerDataSet(TQuery *q)
{
    if (!m_dataSets.contains(q))
        m_dataSets << q;
}

void TDatabase::unregisterDataSet(TQuery *q)
{
    m_dataSets.removeAll(q);
}

void TDatabase::CloseDataSets()
{
    const auto sets = m_dataSets;
    for (TQuery *q : sets)
        q->Close();
}
