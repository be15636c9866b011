// Reads plain records from parsed JSON: a missing key leaves its field as it is, a key that names
// no field is ignored, and a value of the wrong type is an error that says where it was found.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/util/result.hpp"

namespace vexlo {

class JsonRecordReader final {
public:
    using Json = nlohmann::json;
    // Reads one nested value into its field; `where` names it in error messages.
    using ValueReader = std::function<Result<Done>(const Json& value, const std::string& where)>;

    // `where` is the path of `value` in the document, "" for the top.
    JsonRecordReader(const Json& value, std::string where);

    JsonRecordReader& Int32(std::string_view key, std::int32_t& field);
    JsonRecordReader& Int32List(std::string_view key, std::vector<std::int32_t>& field);
    JsonRecordReader& StringList(std::string_view key, std::vector<std::string>& field);
    JsonRecordReader& Value(std::string_view key, const ValueReader& read);
    // A list whose items are read one by one by `readItem` into a fresh T.
    template <typename T>
    JsonRecordReader& List(
        std::string_view key, std::vector<T>& field,
        const std::function<Result<Done>(const Json&, const std::string&, T&)>& readItem);

    bool ok() const { return error_.empty(); }
    // The first error met, or Done.
    Result<Done> Finish() const;

    static Result<std::int32_t> ReadInt32(const Json& value, const std::string& where);
    static Result<std::string> ReadString(const Json& value, const std::string& where);
    static std::string Where(const std::string& where, std::string_view key);
    static std::string Where(const std::string& where, std::size_t index);

private:
    // The value under `key` when it should be read: none when absent or after an error.
    const Json* Member(std::string_view key);
    bool ListOf(std::string_view key,
                const std::function<Result<Done>(const Json&, const std::string&)>& readItem,
                const std::function<void()>& clear);

    const Json& value_;
    std::string where_;
    std::string error_;
};

template <typename T>
JsonRecordReader& JsonRecordReader::List(
    std::string_view key, std::vector<T>& field,
    const std::function<Result<Done>(const Json&, const std::string&, T&)>& readItem) {
    std::vector<T> items;
    const bool read = ListOf(
        key,
        [&](const Json& item, const std::string& where) {
            T& slot = items.emplace_back();
            return readItem(item, where, slot);
        },
        [&] { items.clear(); });
    if (read) field = std::move(items);
    return *this;
}

}  // namespace vexlo
