// The URL parser that decides where requests go: a URL it accepts has a lower-case scheme, a
// host and a port in range, and its Host header names that host.
#include <string>

#include "FuzzCheck.h"
#include "runtime/net/Url.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto url = rt::Url::Parse(text);
    if (!url) return 0;
    FUZZ_CHECK(!url->host.empty());
    FUZZ_CHECK(url->port >= 0 && url->port <= 65535);
    for (char c : url->scheme) FUZZ_CHECK(!(c >= 'A' && c <= 'Z'));
    FUZZ_CHECK(!url->path.empty() && url->path[0] == '/');
    FUZZ_CHECK(url->HostHeader().find(url->host) != std::string::npos);
    return 0;
}
