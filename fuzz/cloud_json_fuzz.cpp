// Arbitrary text as a JSON value written to vexlo-cloud's tree: it is refused, or it is a value
// the tree can hold (no arrays, valid keys, no deeper than the limit) whose stored form is stable
// and whose parts a watch can address.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "cloud/api/watch_hub.hpp"
#include "cloud/tree/tree_path.hpp"
#include "cloud/tree/tree_value.hpp"

namespace {

using namespace vexlo::cloud;

void Check(bool condition) {
    if (!condition) std::abort();
}

// Checks every key and the depth; gives the path to the deepest scalar, as a watch would name it.
void Walk(const Json& value, std::size_t depth, std::string path, std::string& deepest) {
    Check(!value.is_array());
    if (!value.is_object()) {
        Check(depth <= MAX_DEPTH);
        if (path.size() > deepest.size()) deepest = path;
        return;
    }
    for (const auto& [key, member] : value.items()) {
        Check(IsValidKey(key));
        Walk(member, depth + 1, JoinPath(path, key), deepest);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::size_t pathDepth = data[0] % (MAX_DEPTH + 2);
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    auto value = ParseTreeValue(text, pathDepth);
    if (!value) return 0;
    const Json stored = NormalizeTreeValue(value.value());
    Check(NormalizeTreeValue(stored) == stored);
    Check(!stored.is_object() || !stored.empty());
    std::string deepest;
    Walk(stored, pathDepth, "", deepest);
    // A watch on the deepest scalar sees exactly that scalar when the whole value changes.
    if (!deepest.empty()) {
        auto event =
            TreeEventFor(JoinPath("w", deepest), Change{1, ChangeKind::Value, "w", stored});
        Check(event && *event == PutEvent("", ValueAt(stored, deepest)));
        Check(!ValueAt(stored, deepest).is_object());
    }
    return 0;
}
