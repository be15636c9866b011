#include "cloud/store/postgres_schema.hpp"

#include <iterator>
#include <string>

namespace vexlo::cloud {

namespace {

// Migration N brings a database from schema version N to N + 1. Texts compare as bytes ("C"),
// as the ordering of ordered reads and the path ranges of subtrees need.
constexpr const char* MIGRATIONS[] = {
    "CREATE TABLE nodes (path text COLLATE \"C\" PRIMARY KEY, parent text COLLATE \"C\" NOT NULL,"
    "  key text COLLATE \"C\" NOT NULL, value text, rank smallint NOT NULL, num double precision,"
    "  str text COLLATE \"C\");"
    "CREATE INDEX nodes_by_parent ON nodes (parent, key);"
    // The feed's seqs are handed out by one row, locked from its update to the commit, so that
    // they grow in commit order across every node.
    "CREATE TABLE feed_head (only_row boolean PRIMARY KEY DEFAULT true CHECK (only_row),"
    "  seq bigint NOT NULL);"
    "INSERT INTO feed_head (seq) VALUES (0);"
    "CREATE TABLE changes (seq bigint PRIMARY KEY, kind smallint NOT NULL, path text NOT NULL,"
    "  value text NOT NULL);"
    "CREATE TABLE counters (name text PRIMARY KEY, value bigint NOT NULL);"
    "CREATE TABLE devices (device text PRIMARY KEY, uid text NOT NULL UNIQUE,"
    "  secret_hash text NOT NULL, name text NOT NULL, created bigint NOT NULL);"
    "CREATE TABLE secrets (name text PRIMARY KEY, value text NOT NULL);",
};
static_assert(std::size(MIGRATIONS) == POSTGRES_SCHEMA_VERSION);

// A transaction lock that every starting node takes before it looks at the schema.
constexpr const char* LOCK_MIGRATIONS = "SELECT pg_advisory_xact_lock(1, 0)";

}  // namespace

Result<Done> MigratePostgresSchema(pqxx::connection& connection) {
    try {
        pqxx::work work(connection);
        work.exec(LOCK_MIGRATIONS);
        work.exec("CREATE TABLE IF NOT EXISTS vexlo_schema (version integer NOT NULL)");
        pqxx::result row = work.exec("SELECT version FROM vexlo_schema");
        int version = 0;
        if (row.empty()) {
            work.exec("INSERT INTO vexlo_schema (version) VALUES (0)");
        } else {
            version = row[0][0].as<int>();
        }
        if (version > POSTGRES_SCHEMA_VERSION) {
            return Error{"the database has schema version " + std::to_string(version) +
                         ", newer than this vexlo-cloud knows (" +
                         std::to_string(POSTGRES_SCHEMA_VERSION) + ")"};
        }
        for (; version < POSTGRES_SCHEMA_VERSION; ++version) {
            work.exec(MIGRATIONS[version]);
            work.exec("UPDATE vexlo_schema SET version = " + std::to_string(version + 1));
        }
        work.commit();
        return Done{};
    } catch (const std::exception& failure) {
        return Error{std::string("cannot make the schema: ") + failure.what()};
    }
}

int ReadPostgresSchemaVersion(pqxx::connection& connection) {
    try {
        pqxx::nontransaction work(connection);
        pqxx::result row = work.exec("SELECT version FROM vexlo_schema");
        return row.empty() ? -1 : row[0][0].as<int>();
    } catch (const std::exception&) {
        return -1;
    }
}

}  // namespace vexlo::cloud
