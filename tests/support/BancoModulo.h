#pragma once

#include "TDatabase.h"
#include "TestDatabase.h"

#include <memory>
#include <stdexcept>

// The kavro_user role proven on a connection, as the data module does after it connects.
inline void ProvaPapelModulo(TDatabase &db)
{
    if (!db.AtivaPapel(QStringLiteral("kavro_user"), TestDatabase::senhaPapel()))
        throw std::runtime_error("the server refused the kavro_user role's password");
}

// The module's connection "Data_Base" to the test database as one of its roles (the operator by default), as
// the host hands it over.
inline std::unique_ptr<TDatabase> AbreBancoModulo(const QString &papel = QStringLiteral("operator"))
{
    auto db = std::make_unique<TDatabase>();
    db->setDatabaseName(QStringLiteral("Data_Base"));
    db->Params() << QStringLiteral("URL=") + TestDatabase::instance().url(papel);
    db->AfterConnect = ProvaPapelModulo;
    db->Open();
    return db;
}
