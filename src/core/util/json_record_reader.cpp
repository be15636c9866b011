/*
 * Copies members of one JSON object into the caller's fields through chained calls, stopping at
 * the first failure. Each reading call looks its key up through Member, which yields nothing once
 * error_ is set, so later calls in a chain leave their fields alone and the first message is the
 * one Finish returns. Fields filled before the failure keep their new values, so a caller must
 * check Finish before using the record. The reader holds the JSON by reference, so that value must
 * outlive it.
 */
#include "core/util/json_record_reader.hpp"

#include <limits>

namespace vexlo {

JsonRecordReader::JsonRecordReader(const Json& value, std::string where)
    : value_(value), where_(std::move(where)) {
    // Setting the error here keeps Member from calling find on a value that is not an object.
    if (!value_.is_object())
        error_ = (where_.empty() ? std::string("the text") : where_) + " is not a JSON object";
}

std::string JsonRecordReader::Where(const std::string& where, std::string_view key) {
    return where.empty() ? std::string(key) : where + "." + std::string(key);
}

std::string JsonRecordReader::Where(const std::string& where, std::size_t index) {
    return where + "[" + std::to_string(index) + "]";
}

Result<std::int32_t> JsonRecordReader::ReadInt32(const Json& value, const std::string& where) {
    if (value.is_number_integer()) {
        // An unsigned value is compared as uint64, because reading 18446744073709551615 as int64
        // would give -1 and pass the range check. Numbers such as 3.0 are stored as floating point
        // and have already been refused.
        if (value.is_number_unsigned()) {
            const auto number = value.get<std::uint64_t>();
            if (number <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) {
                return static_cast<std::int32_t>(number);
            }
        } else {
            const auto number = value.get<std::int64_t>();
            if (number >= std::numeric_limits<std::int32_t>::min() &&
                number <= std::numeric_limits<std::int32_t>::max()) {
                return static_cast<std::int32_t>(number);
            }
        }
    }
    return Error{where + " is not a 32-bit integer"};
}

Result<std::string> JsonRecordReader::ReadString(const Json& value, const std::string& where) {
    if (!value.is_string()) return Error{where + " is not a string"};
    return value.get<std::string>();
}

const JsonRecordReader::Json* JsonRecordReader::Member(std::string_view key) {
    if (!ok()) return nullptr;
    auto at = value_.find(key);
    // A key holding null is found like any other, so Int32 reports a wrong type instead of
    // treating it as missing.
    return at == value_.end() ? nullptr : &*at;
}

JsonRecordReader& JsonRecordReader::Int32(std::string_view key, std::int32_t& field) {
    if (const Json* member = Member(key)) {
        Result<std::int32_t> number = ReadInt32(*member, Where(where_, key));
        if (number) {
            field = number.value();
        } else {
            error_ = number.error();
        }
    }
    return *this;
}

bool JsonRecordReader::ListOf(
    std::string_view key,
    const std::function<Result<Done>(const Json&, const std::string&)>& readItem,
    const std::function<void()>& clear) {
    const Json* member = Member(key);
    if (member == nullptr) return false;
    const std::string where = Where(where_, key);
    if (!member->is_array()) {
        error_ = where + " is not a list";
        return false;
    }
    for (std::size_t index = 0; index < member->size(); ++index) {
        Result<Done> read = readItem((*member)[index], Where(where, index));
        // One bad item fails the whole list: clear empties the partial items, and List moves them
        // into the field only on true, so the field keeps its earlier content.
        if (!read) {
            error_ = read.error();
            clear();
            return false;
        }
    }
    return true;
}

JsonRecordReader& JsonRecordReader::Int32List(std::string_view key,
                                              std::vector<std::int32_t>& field) {
    return List<std::int32_t>(
        key, field,
        [](const Json& item, const std::string& where, std::int32_t& slot) -> Result<Done> {
            Result<std::int32_t> number = ReadInt32(item, where);
            if (!number) return Error{number.error()};
            slot = number.value();
            return Done{};
        });
}

JsonRecordReader& JsonRecordReader::StringList(std::string_view key,
                                               std::vector<std::string>& field) {
    return List<std::string>(
        key, field,
        [](const Json& item, const std::string& where, std::string& slot) -> Result<Done> {
            Result<std::string> text = ReadString(item, where);
            if (!text) return Error{text.error()};
            slot = std::move(text).value();
            return Done{};
        });
}

JsonRecordReader& JsonRecordReader::Value(std::string_view key, const ValueReader& read) {
    if (const Json* member = Member(key)) {
        Result<Done> done = read(*member, Where(where_, key));
        // ok() looks only at whether error_ is empty, so a reader that fails must give a message
        // that is not empty.
        if (!done) error_ = done.error();
    }
    return *this;
}

Result<Done> JsonRecordReader::Finish() const {
    if (!ok()) return Error{error_};
    return Done{};
}

}  // namespace vexlo
