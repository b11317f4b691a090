/*
 * Rewrites SQL statements held as lists of lines, steered by marker comments, and reads the user's
 * restrictions from the database. Sorting cuts the statement at its last ORDER BY marker and
 * appends a new clause, so sorting again replaces the order instead of adding to it.
 */
#include "U_Clausulas.h"

#include "TQuery.h"
#include "U_Form.h"

int UltimaLinhaCom(const QStringList &lines, const QString &text)
{
    for (int i = int(lines.size()) - 1; i >= 0; --i)
        if (lines.at(i).contains(text))
            return i;
    return -1;
}

QString NomeEntreAspas(const QString &name)
{
    QString inner = name;
    inner.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + inner + QLatin1Char('"');
}

void OrdenaInstrucao(QStringList &sql, const QString &fieldName, const QString &direction, TMarcaWhere rule)
{
    const bool hasWhere = sql.join(QLatin1Char('\n')).contains(MarcadorWhere());
    const int orderLine = UltimaLinhaCom(sql, MarcadorOrderBy());
    if (orderLine > 0)
        sql.erase(sql.begin() + orderLine, sql.end());
    // Uses the marker's index from before the cut: -1 means there was none.
    const bool addWhere = rule == TMarcaWhere::SemWhere ? !hasWhere : orderLine < 0;
    if (addWhere)
        sql << MarcadorWhere();
    // Field Nome with direction DESC gives ORDER BY "Nome" DESC.
    QString order = QStringLiteral("ORDER BY ") + NomeEntreAspas(fieldName);
    if (!direction.isEmpty())
        order += QLatin1Char(' ') + direction;
    sql << MarcadorOrderBy() << order;
}

void ReabreConsulta(TQuery &query)
{
    TBusyCursor busy;
    query.Close();
    query.Open();
}

TRestricoes LeRestricoes()
{
    TQuery q(QStringLiteral("Data_Base"));
    q.SQL() << QStringLiteral("SELECT COALESCE(pkg_kavro.get_no_insert(),0) NO_INSERT, "
                              "COALESCE(pkg_kavro.get_no_update(),0) NO_UPDATE, "
                              "COALESCE(pkg_kavro.get_no_delete(),0) NO_DELETE");
    q.Open();
    TRestricoes r;
    // Any value but 1 leaves the restriction off, including the 0 that COALESCE puts in place of
    // null.
    r.NO_Insert = q.FieldByName(QStringLiteral("NO_INSERT")).AsFloat() == 1;
    r.NO_Update = q.FieldByName(QStringLiteral("NO_UPDATE")).AsFloat() == 1;
    r.NO_Delete = q.FieldByName(QStringLiteral("NO_DELETE")).AsFloat() == 1;
    return r;
}
