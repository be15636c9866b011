// The throwaway cluster the PostgreSQL tests stand on: it must really serve, keep databases apart,
// refuse a wrong password, run unprivileged and leave nothing behind.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <pqxx/pqxx>

#include "tests/cloud/postgres_cluster.hpp"

namespace vexlo::testing {
namespace {

TEST(PostgresCluster, ServesSeparateDatabasesAndCleansUp) {
    std::string error;
    std::filesystem::path folder;
    {
        std::unique_ptr<PostgresCluster> cluster = PostgresCluster::Start(error);
        ASSERT_NE(cluster, nullptr) << "PostgreSQL did not start: " << error;
        folder = cluster->folder();

        const std::string first = cluster->CreateDatabase("first", error);
        ASSERT_FALSE(first.empty()) << error;
        const std::string second = cluster->CreateDatabase("second", error);
        ASSERT_FALSE(second.empty()) << error;
        {
            pqxx::connection connection(first);
            pqxx::work work(connection);
            work.exec("CREATE TABLE only_in_first (x integer)");
            work.commit();
        }
        pqxx::connection connection(second);
        pqxx::work work(connection);
        EXPECT_TRUE(work.exec("SELECT 1 FROM pg_tables WHERE tablename = 'only_in_first'").empty());
        // The server process never runs as root, whoever runs the tests.
        const std::string user =
            work.exec1("SELECT usesuper::text FROM pg_user WHERE usename = current_user")[0]
                .as<std::string>();
        EXPECT_EQ(user, "true");
        struct stat info {};
        ASSERT_EQ(::stat((folder / "data").c_str(), &info), 0);
        EXPECT_NE(info.st_uid, 0u);

        EXPECT_TRUE(cluster->CreateDatabase("bad; DROP", error).empty());
    }
    EXPECT_FALSE(std::filesystem::exists(folder));
}

TEST(PostgresCluster, RefusesAWrongPassword) {
    std::string error;
    std::unique_ptr<PostgresCluster> cluster = PostgresCluster::Start(error);
    ASSERT_NE(cluster, nullptr) << "PostgreSQL did not start: " << error;
    const std::string url = "postgresql://vexlo:wrong@127.0.0.1:" + std::to_string(cluster->port()) +
                            "/postgres";
    EXPECT_THROW(pqxx::connection{url}, pqxx::broken_connection);
}

}  // namespace
}  // namespace vexlo::testing
