/*
 * Keeps preferences in a map whose values are either an integer or a string. Reads never convert
 * between the two: a value of the other type gives the caller's default, just like an absent key.
 */
#include "core/data/preference_store.hpp"

namespace vexlo {

// True for either type, so a key can exist while GetInt still returns the default.
bool MemoryPreferenceStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

std::int32_t MemoryPreferenceStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
    auto at = values_.find(key);
    if (at == values_.end()) return defaultValue;
    const auto* value = std::get_if<std::int32_t>(&at->second);
    return value != nullptr ? *value : defaultValue;
}

std::string MemoryPreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    auto at = values_.find(key);
    if (at == values_.end()) return std::string(defaultValue);
    const auto* value = std::get_if<std::string>(&at->second);
    return value != nullptr ? *value : std::string(defaultValue);
}

// Replaces the type along with the value: after SetInt, a string once held under the key is gone.
void MemoryPreferenceStore::SetInt(std::string_view key, std::int32_t value) {
    values_.insert_or_assign(std::string(key), value);
}

void MemoryPreferenceStore::SetString(std::string_view key, std::string_view value) {
    values_.insert_or_assign(std::string(key), std::string(value));
}

void MemoryPreferenceStore::DeleteKey(std::string_view key) {
    auto at = values_.find(key);
    if (at != values_.end()) values_.erase(at);
}

}  // namespace vexlo
