/*
 * Lends connections and limits how many are out at once. Borrow reuses an idle one or makes one;
 * the Lease's destructor hands it back through GiveBack, which wakes a waiter. The mutex guards
 * both the idle list and the count.
 */
#include "cloud/store/postgres_pool.hpp"

namespace vexlo::cloud {

PostgresPool::PostgresPool(std::string url, std::vector<PreparedStatement> statements,
                           std::size_t size)
    : url_(std::move(url)), statements_(std::move(statements)), size_(size) {}

std::unique_ptr<pqxx::connection> PostgresPool::Connect() const {
    auto connection = std::make_unique<pqxx::connection>(url_);
    for (const PreparedStatement& statement : statements_) {
        connection->prepare(statement.name, statement.sql);
    }
    return connection;
}

PostgresPool::Lease PostgresPool::Borrow() {
    std::unique_lock lock(mutex_);
    returned_.wait(lock, [&] { return !idle_.empty() || lent_ < size_; });
    // Counted before the lock is released, so the slot is taken while the slow connecting runs
    // unlocked.
    ++lent_;
    if (!idle_.empty()) {
        std::unique_ptr<pqxx::connection> connection = std::move(idle_.back());
        idle_.pop_back();
        return Lease(*this, std::move(connection));
    }
    lock.unlock();
    try {
        return Lease(*this, Connect());
    } catch (...) {
        lock.lock();
        // No Lease exists to free the slot, so it is freed here.
        --lent_;
        returned_.notify_one();
        throw;
    }
}

void PostgresPool::GiveBack(std::unique_ptr<pqxx::connection> connection) {
    std::lock_guard lock(mutex_);
    --lent_;
    // A closed connection is dropped but its slot is freed, so a later Borrow can connect afresh.
    if (connection != nullptr && connection->is_open()) idle_.push_back(std::move(connection));
    returned_.notify_one();
}

}  // namespace vexlo::cloud
