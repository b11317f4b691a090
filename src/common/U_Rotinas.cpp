/*
 * Helpers around the module's database (company data, configuration, sequences, server time,
 * roles, session parameters), plus a few that only work on text, values or record state. Each
 * query helper builds its own short-lived TQuery, so no results are kept here between calls.
 * Database errors go up to the caller, except that CarregaLogotipo turns them into an empty image
 * and ProximoSequencial rewords those about a bad sequence name.
 */
#include "U_Rotinas.h"

#include "DbError.h"
#include "TQuery.h"

#include <QSysInfo>

// Changes only a to z, so accented letters keep their case: "São" becomes "SãO".
QString UpperAscii(const QString &s)
{
    QString out = s;
    for (QChar &c : out)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 'a' + 'A');
    return out;
}

QString NomeEmpresa(double codigoEmpresa)
{
    // Zero or a negative code stands for all companies and is answered without a query.
    if (codigoEmpresa <= 0)
        return QStringLiteral("<Todas>");
    TQuery q;
    q.SQL() << QStringLiteral("select RAZAO_SOCIAL NOME from KAVRO_FIS.EMPRESA WHERE Codigo_Empresa=:empresa");
    q.ParamByName(QStringLiteral("empresa")).setAsFloat(codigoEmpresa);
    q.Open();
    return UpperAscii(q.FieldByName(QStringLiteral("NOME")).AsString());
}

// No row, a null column, undecodable bytes and a failed query all give a null image, so callers
// test isNull() and need no error handling.
QImage CarregaLogotipo()
{
    try {
        TQuery q;
        q.SQL() << QStringLiteral("SELECT LOGOTIPO FROM KAVRO_FIS.EMPRESA")
                << QStringLiteral(" WHERE CODIGO_EMPRESA = PKG_KAVRO.GET_EMPRESA()");
        q.Open();
        if (q.IsEmpty() || q.FieldByName(QStringLiteral("LOGOTIPO")).IsNull())
            return QImage();
        QImage img;
        img.loadFromData(q.FieldByName(QStringLiteral("LOGOTIPO")).AsBytes());
        return img;
    } catch (...) {
        return QImage();
    }
}

QString UsuarioBanco()
{
    // the login user, as the host database's USER: a role set later does not change it
    return TDatabase::byName(QStringLiteral("Data_Base")).SessionUser();
}

// A column name cannot be a bound parameter, so coluna becomes part of the statement. It must be a
// plain column name, because the result is looked up under the same name. An empty table gives an
// invalid QVariant.
QVariant ValorConfiguracao(const QString &coluna)
{
    TQuery q;
    q.SQL() << QStringLiteral("SELECT ") + coluna + QStringLiteral(" FROM KAVRO.CONFIG_KAVRO");
    q.Open();
    if (q.IsEmpty())
        return QVariant();
    return q.FieldByName(coluna).AsVariant();
}

QVariant EmpresaAtual()
{
    TQuery q;
    q.SQL() << QStringLiteral("select PKG_KAVRO.Get_Empresa() EMPRESA");
    q.Open();
    return QVariant(int(q.FieldByName(QStringLiteral("EMPRESA")).AsInteger()));
}

// Each successful call advances the sequence, and a rollback does not give the number back, so
// gaps are normal.
double ProximoSequencial(const QString &sequencia)
{
    const QString nome = sequencia.trimmed();
    try {
        // the name is bound, not spliced into the statement
        TQuery q;
        q.SQL() << QStringLiteral("SELECT nextval(:SEQUENCIA::text::regclass) SEQUENCIAL");
        q.Prepare();
        q.ParamByName(QStringLiteral("SEQUENCIA")).setAsString(nome);
        q.Open();
        return q.FieldByName(QStringLiteral("SEQUENCIAL")).AsFloat();
    } catch (const EDatabaseError &e) {
        // only a name that names no sequence; a lost connection or any other failure stays what it is
        static const QStringList semSequencia {
            QStringLiteral("42P01"), QStringLiteral("42809"), QStringLiteral("42602")};
        // PostgreSQL's codes for a relation that does not exist, an object of the wrong kind and a
        // malformed name.
        if (semSequencia.contains(e.sqlState()))
            throw Exception(QStringLiteral("Sequence ") + nome + QStringLiteral(" não existe!"));
        throw;
    }
}

QDateTime DataHoraServidor()
{
    TQuery q;
    // the plant's local time kept by the server, whatever the session's time zone
    q.SQL() << QStringLiteral("SELECT kavro.hora_planta() \"Data\"");
    q.Open();
    return q.FieldByName(QStringLiteral("Data")).AsDateTime();
}

// Looks at direct memberships only: a role reached through another role does not count. The name
// is compared without regard to case, and session_user keeps the answer the same after SET ROLE.
bool UsuarioPossuiPapel(const QString &papel)
{
    TQuery q;
    q.SQL() << QStringLiteral("SELECT u.rolname USERNAME, u.oid USER_ID")
            << QStringLiteral("    FROM pg_catalog.pg_roles u")
            << QStringLiteral(
                   "    WHERE exists (select * from pg_catalog.pg_auth_members privs, pg_catalog.pg_roles role")
            << QStringLiteral("                          where privs.member = u.oid")
            << QStringLiteral("                            and privs.roleid = role.oid")
            << QStringLiteral("                            and lower(role.rolname) = lower(:ROLE))")
            << QStringLiteral("      AND u.rolname = session_user");
    q.ParamByName(QStringLiteral("ROLE")).setAsString(papel);
    q.Open();
    return !q.IsEmpty();
}

bool RegistroAlterado(const TQuery *dataSet)
{
    if (!dataSet || !dataSet->Active() || dataSet->IsEmpty())
        return false;
    for (int i = 0; i < dataSet->FieldCount(); ++i) {
        const TField &f = dataSet->Field(i);
        if (f.IsBlob()) {
            // Blobs are judged by their modified flag instead of comparing old and new contents.
            if (f.Modified())
                return true;
        } else if (dataSet->State() == dsEdit) {
            // Compares values as text, so a field changed and then set back to its old value does
            // not count as altered.
            if (TField::variantToString(f.NewValue()) != TField::variantToString(f.OldValue()))
                return true;
        } else if (dataSet->State() == dsInsert) {
            // A new record has no old values to compare; one filled field is enough, even if code
            // and not the user filled it.
            if (!f.IsNull())
                return true;
        }
    }
    return false;
}

// Uses the client name unless it is blank, a known placeholder, three characters or shorter, or
// holds a bad character: "PC1" is rejected, "CAIXA" is kept. The fallback cuts "WORKSTATION-ALPHA"
// to "WORKSTATION-ALP".
QString NomeTerminal(const QString &clientName, const QString &computerName)
{
    const QString trimmed = clientName.trimmed();
    const bool useComputer = trimmed.isEmpty() || trimmed == QLatin1String("Console")
        || trimmed == QLatin1String("MS Sans Serif") || trimmed.size() <= 3 || clientName.contains(QLatin1Char('?'))
        || clientName.contains(QChar(0xFF));
    // the computer name comes through a 16-character buffer: at most 15 characters
    return UpperAscii(useComputer ? computerName.left(15) : clientName);
}

QString NomeTerminal()
{
    // An unset variable reads as an empty string, which selects the host name.
    return NomeTerminal(qEnvironmentVariable("ClientName"), QSysInfo::machineHostName());
}

// Reading consumes the parameters: the rows are deleted afterwards, so a second call returns an
// empty string unless new ones were written. A row named "*BDE*X" with value "1" yields the line
// "X=1". If reading fails, the exception leaves before the delete.
QString ParametrosSessao()
{
    QString out;
    {
        TQuery q(QStringLiteral("data_base"));
        q.SQL() << QStringLiteral("select * from kavro.kavro_session where name like '*BDE*%' order by n_value");
        q.Open();
        for (q.First(); !q.Eof(); q.Next()) {
            QString name = q.FieldByName(QStringLiteral("name")).AsString();
            name.remove(QStringLiteral("*BDE*"), Qt::CaseSensitive);
            out +=
                name + QLatin1Char('=') + q.FieldByName(QStringLiteral("c_value")).AsString() + QStringLiteral("\r\n");
        }
    }
    TQuery d(QStringLiteral("data_base"));
    d.SQL() << QStringLiteral("delete from kavro.kavro_session where name like '*BDE*%'");
    d.ExecSQL();
    return out;
}

// Unlike the ?: operator, both values are evaluated before the call, so neither may depend on the
// condition being checked first.
QVariant IIf(const QVariant &condicao, const QVariant &seVerdadeiro, const QVariant &seFalso)
{
    return condicao.toBool() ? seVerdadeiro : seFalso;
}
