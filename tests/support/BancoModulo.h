#pragma once

#include "TDatabase.h"
#include "TestDatabase.h"

#include <memory>

// The module's connection "Data_Base" to the test database as one of its roles (the operator by default), as
// the host hands it over.
inline std::unique_ptr<TDatabase> AbreBancoModulo(const QString &papel = QStringLiteral("operator"))
{
    auto db = std::make_unique<TDatabase>();
    db->setDatabaseName(QStringLiteral("Data_Base"));
    db->Params() << QStringLiteral("URL=") + TestDatabase::instance().url(papel);
    db->Open();
    return db;
}
