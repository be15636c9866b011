// Connections to one PostgreSQL database, each with every statement prepared, lent to one caller
// at a time; a connection found broken is dropped and a fresh one made on the next call.
#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <pqxx/pqxx>
#include <string>
#include <vector>

#include "cloud/store/postgres_tree.hpp"

namespace vexlo::cloud {

class PostgresPool final {
  public:
    PostgresPool(std::string url, std::vector<PreparedStatement> statements, std::size_t size);

    // A connection for the length of one call; throws pqxx::broken_connection when none can be
    // made.
    class Lease final {
      public:
        Lease(PostgresPool& pool, std::unique_ptr<pqxx::connection> connection)
            : pool_(pool), connection_(std::move(connection)) {}
        ~Lease() { pool_.GiveBack(std::move(connection_)); }
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        pqxx::connection& operator*() { return *connection_; }

      private:
        PostgresPool& pool_;
        std::unique_ptr<pqxx::connection> connection_;
    };

    Lease Borrow();
    // A new connection with the statements prepared, outside the pool.
    std::unique_ptr<pqxx::connection> Connect() const;

  private:
    void GiveBack(std::unique_ptr<pqxx::connection> connection);

    const std::string url_;
    const std::vector<PreparedStatement> statements_;
    const std::size_t size_;
    std::mutex mutex_;
    std::condition_variable returned_;
    std::vector<std::unique_ptr<pqxx::connection>> idle_;
    std::size_t lent_ = 0;
};

}  // namespace vexlo::cloud
