#pragma once

#include <QString>
#include <QStringList>

class TQuery;

// Markers of list and search statements: the filter replaces what follows the WHERE marker, sorting
// what follows the ORDER BY marker.
inline const QString &MarcadorWhere()
{
    static const QString m = QStringLiteral("/* Clausula WHERE */");
    return m;
}
inline const QString &MarcadorOrderBy()
{
    static const QString m = QStringLiteral("/* Clausula ORDER BY */");
    return m;
}

// Index of the last line containing text, or -1.
int UltimaLinhaCom(const QStringList &lines, const QString &text);
// A column name in double quotes, inner double quotes doubled.
QString NomeEntreAspas(const QString &name);

// When the WHERE marker line is added while sorting: when the statement lacks the WHERE marker (list
// screens) or when it had no ORDER BY marker line (detail screens).
enum class TMarcaWhere { SemWhere, SemOrderBy };

// Sorts a statement by a column: drops the last ORDER BY marker line and what follows (unless it is
// the first line), adds the WHERE marker when the rule asks, then the ORDER BY marker and
// "ORDER BY <quoted field>[ <direction>]".
void OrdenaInstrucao(QStringList &sql, const QString &fieldName, const QString &direction, TMarcaWhere rule);

// Reopens a query after its statement changed, with the busy cursor.
void ReabreConsulta(TQuery &query);

// The user's restrictions, read from the session's database functions; a restriction is on when its
// value is 1.
struct TRestricoes
{
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
};
TRestricoes LeRestricoes();
