// HTTP over libcurl: every request of the process shares one I/O thread (the multi interface),
// and a result completes its task on the main thread. Certificates are always verified and
// redirects never followed; a request carries only the headers its caller set (no automatic
// "Expect" or content type). Nothing here logs headers or bodies.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "runtime/Task.h"

namespace rt {

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

// The value of the first header of that name, compared without case.
std::optional<std::string> FindHeader(const HttpHeaders& headers, std::string_view name);

struct HttpRequest {
    std::string method = "GET";
    std::string url;
    HttpHeaders headers;
    // None sends no body at all; "" sends an empty one ("Content-Length: 0"). A GET sends none.
    std::optional<std::string> body;
    int timeoutMs = 0;            // whole request; 0 = none
    size_t maxResponseBytes = 0;  // larger bodies fail with TOO_LARGE; 0 = no cap
};

struct HttpResponse {
    enum class Error { NONE, INVALID_REQUEST, TIMEOUT, CONNECT, TLS, TOO_LARGE, TRANSFER };

    Error error = Error::NONE;
    std::string errorMessage;
    long status = 0;
    HttpHeaders headers;
    std::string body;

    // A response arrived, whatever its status.
    bool Completed() const { return error == Error::NONE; }
    // A response with a 2xx status.
    bool Succeeded() const { return Completed() && status >= 200 && status < 300; }
    std::optional<std::string> GetHeader(std::string_view name) const { return FindHeader(headers, name); }
    // The failure in a few words: the transfer error, or "HTTP <status>".
    std::string Describe() const;
};

class HttpClient {
public:
    // Completes on the main thread (through the dispatcher).
    static Task<HttpResponse> SendAsync(HttpRequest request);
    // The result goes to `done` on the I/O thread; for code that posts it onwards itself.
    static void Send(HttpRequest request, std::function<void(HttpResponse)> done);

    HttpClient() = delete;
};

// A multipart/form-data body with a random boundary.
class MultipartForm {
public:
    MultipartForm();
    void AddField(const std::string& name, const std::string& value);
    void AddFile(const std::string& name, const std::string& fileName, const std::string& contentType,
                 std::string bytes);
    // For the "Content-Type" header.
    std::string ContentType() const;
    std::string Body() const;

private:
    struct Part {
        std::string name, fileName, contentType, bytes;
        bool isFile;
    };
    std::string boundary_;
    std::vector<Part> parts_;
};

}  // namespace rt
