// Compact UTC timestamps for file names, such as the suffix of a file set aside.
#pragma once

#include <cstdint>
#include <string>

namespace vexlo {

// Seconds since 1970-01-01 UTC as "YYYYMMDDTHHMMSSZ"; sorts like the instants it names.
std::string CompactUtcTimestamp(std::int64_t unixSeconds);

}  // namespace vexlo
