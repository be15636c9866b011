// The tables of a PostgreSQL database shared by several vexlo-cloud nodes, and the versioned
// migrations that make them.
#pragma once

#include <pqxx/pqxx>

#include "core/util/result.hpp"

namespace vexlo::cloud {

// The schema version this build brings every database to.
inline constexpr int POSTGRES_SCHEMA_VERSION = 1;

// Creates the schema or migrates it, in one transaction that other nodes starting at the same
// moment wait for; refuses a database of a newer schema.
Result<Done> MigratePostgresSchema(pqxx::connection& connection);

// The version the database is at; -1 when unreadable.
int ReadPostgresSchemaVersion(pqxx::connection& connection);

}  // namespace vexlo::cloud
