/*
 * Cuts, joins and checks slash-separated paths. The cutting functions return views into the
 * caller's text, which must outlive them, while JoinPath and CheckedPath return strings of their
 * own. CheckedPath splits its text with SplitPath and puts each key through IsValidKey.
 */
#include "cloud/tree/tree_path.hpp"

#include "cloud/tree/tree_value.hpp"

namespace vexlo::cloud {

std::vector<std::string_view> SplitPath(std::string_view path) {
    std::vector<std::string_view> keys;
    // An empty path gives no keys, while "a//b" gives an empty key in the middle, which
    // CheckedPath then refuses.
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        keys.push_back(path.substr(0, slash));
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return keys;
}

std::string_view ParentPath(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? std::string_view{} : path.substr(0, slash);
}

std::string_view LastKey(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

std::string JoinPath(std::string_view base, std::string_view key) {
    if (base.empty()) return std::string(key);
    if (key.empty()) return std::string(base);
    std::string path(base);
    path += '/';
    path += key;
    return path;
}

std::optional<std::string_view> PathBelow(std::string_view path, std::string_view base) {
    if (base.empty()) return path;
    if (!path.starts_with(base)) return std::nullopt;
    if (path.size() == base.size()) return std::string_view{};
    // Without this test "ab/c" would count as lying below "a".
    if (path[base.size()] != '/') return std::nullopt;
    return path.substr(base.size() + 1);
}

Result<std::string> CheckedPath(std::string_view text) {
    // "/a/b/" and "a/b" name the same node and both come out as "a/b".
    if (text.starts_with('/')) text.remove_prefix(1);
    if (text.ends_with('/')) text.remove_suffix(1);
    const std::vector<std::string_view> keys = SplitPath(text);
    if (keys.size() > MAX_DEPTH) {
        return Error{"the path is deeper than " + std::to_string(MAX_DEPTH) + " keys"};
    }
    for (const std::string_view key : keys) {
        if (!IsValidKey(key)) return Error{"invalid key in the path"};
    }
    return std::string(text);
}

}  // namespace vexlo::cloud
