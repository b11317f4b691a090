#pragma once

#include <QString>
#include <QStringList>

// A statement with named parameters (":NAME", ":\"Quoted Name\"") rewritten for libpq ("$1", "$2", ...).
// String literals, quoted identifiers, comments, dollar-quoted bodies and "::" casts are left alone;
// a name used twice (in any letter case) maps to the same number.
struct TranslatedSql
{
    QString text; // the statement with $n markers
    QStringList names; // parameter names in $n order, as first written
};

TranslatedSql translateNamedParams(const QString &sql);

// Parameter names of a statement in order of first appearance (case-insensitive unique).
QStringList parseParamNames(const QString &sql);
