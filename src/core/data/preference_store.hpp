// The key-value preference store: integers and strings by key, kept across restarts. The desktop
// build keeps it in a small SQLite database; tests use the in-memory store.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace vexlo {

class PreferenceStore {
public:
    virtual ~PreferenceStore() = default;

    virtual bool HasKey(std::string_view key) const = 0;
    // An absent key, or one that holds a string, reads as `defaultValue`.
    virtual std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const = 0;
    // An absent key, or one that holds an integer, reads as `defaultValue`.
    virtual std::string GetString(std::string_view key, std::string_view defaultValue = "") const = 0;
    virtual void SetInt(std::string_view key, std::int32_t value) = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    // Makes every change so far durable.
    virtual void Flush() = 0;
};

class MemoryPreferenceStore final : public PreferenceStore {
public:
    bool HasKey(std::string_view key) const override;
    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const override;
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const override;
    void SetInt(std::string_view key, std::int32_t value) override;
    void SetString(std::string_view key, std::string_view value) override;
    void DeleteKey(std::string_view key) override;
    void Flush() override { ++flushCount; }

    int flushCount = 0;  // lets tests see which setters flush

private:
    std::map<std::string, std::variant<std::int32_t, std::string>, std::less<>> values_;
};

}  // namespace vexlo
