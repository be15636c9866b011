// Arbitrary bytes as a request to vexlo-cloud: the HTTP reader with the server's limits, then the
// target's path and query and the body as the service reads them. Whatever is accepted must hold
// the checks: valid keys no deeper than the limit, limits in range, storable values.
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "cloud/api/request_target.hpp"
#include "cloud/http/server_options.hpp"
#include "cloud/tree/tree_path.hpp"
#include "cloud/tree/tree_value.hpp"

namespace {

using namespace vexlo::cloud;
namespace http = boost::beast::http;

void Check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const ServerOptions limits;
    http::request_parser<http::string_body> parser;
    parser.body_limit(limits.maxBodyBytes);
    parser.header_limit(static_cast<std::uint32_t>(limits.maxHeaderBytes));
    parser.eager(true);
    boost::beast::error_code error;
    parser.put(boost::asio::buffer(data, size), error);
    if (error || !parser.is_done()) return 0;
    const auto& request = parser.get();
    Check(request.body().size() <= limits.maxBodyBytes);
    (void)request[http::field::authorization];
    (void)request[http::field::accept];

    auto target = SplitTarget(std::string_view(request.target().data(), request.target().size()));
    if (!target) return 0;
    auto order = ReadOrderParameters(target.value().query);
    if (order && order.value()) {
        Check(order.value()->limit >= 1 && order.value()->limit <= 1000);
        Check(IsValidKey(order.value()->orderBy));
    }
    auto path = DbPath(target.value().path);
    if (!path) return 0;
    const auto keys = SplitPath(path.value());
    Check(keys.size() <= MAX_DEPTH);
    for (const std::string_view key : keys) Check(IsValidKey(key));
    Check(CheckedPath(path.value()).ok());

    auto value = ParseTreeValue(request.body(), keys.size());
    if (!value) return 0;
    const Json stored = NormalizeTreeValue(value.value());
    Check(NormalizeTreeValue(stored) == stored);
    Check(Json::parse(stored.dump()) == stored);
    return 0;
}
