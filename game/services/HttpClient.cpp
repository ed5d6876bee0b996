#include "game/services/HttpClient.h"

#ifdef __EMSCRIPTEN__

// A page has no sockets, and its build has no threads for the services' calls to
// block on: the browser's build gives no answer (the services stay off without an address).
HttpResponse HttpClient::Get(const std::string&, const Headers&, std::chrono::milliseconds) {
  return {0, {}, "no HTTP in the browser's build"};
}

HttpResponse HttpClient::Post(const std::string&, const std::string&, const std::string&, const Headers&,
                              std::chrono::milliseconds) {
  return {0, {}, "no HTTP in the browser's build"};
}

#else

#include <httplib.h>

namespace {

struct SplitUrl {
  std::string origin;  // scheme://host[:port]
  std::string path;
};

bool Split(const std::string& url, SplitUrl& out) {
  const std::size_t scheme = url.find("://");
  if (scheme == std::string::npos || scheme == 0) return false;
  const std::size_t path = url.find('/', scheme + 3);
  out.origin = url.substr(0, path);
  out.path = path == std::string::npos ? "/" : url.substr(path);
  return out.origin.size() > scheme + 3;
}

template <typename Call>
HttpResponse Send(const std::string& url, const HttpClient::Headers& headers, std::chrono::milliseconds timeout,
                  Call call) {
  HttpResponse response;
  SplitUrl parts;
  if (!Split(url, parts)) {
    response.error = "not an http address";
    return response;
  }
  httplib::Client client(parts.origin);
  if (!client.is_valid()) {
    response.error = "not an http address";
    return response;
  }
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(timeout);
  const auto micro = std::chrono::duration_cast<std::chrono::microseconds>(timeout - seconds);
  client.set_connection_timeout(seconds.count(), micro.count());
  client.set_read_timeout(seconds.count(), micro.count());
  client.set_write_timeout(seconds.count(), micro.count());
  httplib::Headers sent;
  for (const auto& [name, value] : headers) sent.emplace(name, value);
  httplib::Result result = call(client, parts.path, sent);
  if (!result) {
    response.error = result.error() == httplib::Error::Canceled
                         ? "the answer is larger than " + std::to_string(HttpClient::MAX_ANSWER_BYTES) + " bytes"
                         : httplib::to_string(result.error());
    return response;
  }
  response.status = result->status;
  response.body = result->body;
  return response;
}

}  // namespace

HttpResponse HttpClient::Get(const std::string& url, const Headers& headers, std::chrono::milliseconds timeout) {
  return Send(url, headers, timeout, [](httplib::Client& client, const std::string& path, const httplib::Headers& h) {
    return client.Get(path, h, [](std::uint64_t received, std::uint64_t) { return received <= MAX_ANSWER_BYTES; });
  });
}

HttpResponse HttpClient::Post(const std::string& url, const std::string& body, const std::string& contentType,
                              const Headers& headers, std::chrono::milliseconds timeout) {
  return Send(url, headers, timeout, [&](httplib::Client& client, const std::string& path, const httplib::Headers& h) {
    return client.Post(path, h, body, contentType);
  });
}

#endif
