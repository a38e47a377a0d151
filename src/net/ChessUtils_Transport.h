// The request transport every REST call goes through, and the photo download. A failed request
// never throws: it yields "" and is reported to Game's network-problem tracker as LOST_REST_API.
// (An engine web request such as the avatar upload is awaited directly: rt::HttpClient::SendAsync
// returns a task of the finished request.)
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "runtime/Task.h"
#include "runtime/ui/Texture.h"

namespace ChessUtils {

// Keys in order; a key given twice sends its first value in a form and its last as a header.
using NameValueCollection = std::vector<std::pair<std::string, std::string>>;

constexpr int REQUEST_TIMEOUT_MS = 8000;
// A photo that does not arrive in this time is given up (the 51 tests, 100 ms apart, of old).
constexpr int TEXTURE_TIMEOUT_MS = 5100;
// Photos are small; a larger answer is not a photo we want to hold in memory.
constexpr size_t TEXTURE_MAX_BYTES = 5 * 1024 * 1024;

// The product's own domain (deployment setting "productDomain"): a request to it or to one of
// its sub-domains counts as contact with the product's servers.
std::string GetProductDomain();
// Decided on the URL's parsed host, so "https://other.test/?next=<domain>" does not count.
bool IsProductDomainUrl(std::string_view url);

// Form encoding of a value: letters, digits and -_.!*() stay, a space becomes "+", every other
// byte of the UTF-8 text becomes "%" and two upper-case hex digits.
std::string FormEncode(std::string_view value);
// "key=value&..." in the collection's order: keys as they are, values form-encoded.
std::string BuildFormBody(const NameValueCollection& data);

// Form variant: with data, the body is the form and "Content-type" is
// "application/x-www-form-urlencoded" (also for an empty collection); without, no body.
rt::Task<std::string> SendRequestAsync(std::string url, std::string method, std::optional<NameValueCollection> data,
                                       std::optional<NameValueCollection> headers);
// Text variant: the body as given ("" when none); a "GET" sends no body.
rt::Task<std::string> SendRequestAsync(std::string url, std::string method, std::optional<std::string> data,
                                       std::optional<NameValueCollection> headers);
rt::Task<std::string> SendRequestAsync(std::string url, std::string method, std::nullopt_t data,
                                       std::optional<NameValueCollection> headers);
rt::Task<std::string> SendPostRequestAsync(std::string url, std::optional<NameValueCollection> data,
                                           std::optional<NameValueCollection> headers);
rt::Task<std::string> SendGetRequestAsync(std::string url, std::optional<NameValueCollection> headers);

// Downloads and decodes a photo; none for "", a URL that is not http(s), a failure, a time-out
// or an answer that is no image. Sends no account headers.
rt::Task<std::shared_ptr<rt::Texture2D>> GetTexture2DFromURL(std::string url);

// What a response header "cnt-unprocessed-notifications" other than "0" starts, without waiting
// for it: the current user's ProcessUnprocessedNotifications, once accounts set it.
void SetUnprocessedNotificationsHandler(std::function<void()> handler);

}  // namespace ChessUtils
