/*
 * Decides whether a service URL may be contacted and strips user information from a URL before it
 * is logged. The check works on a lowercased copy and cuts an http URL down to its host, which
 * must be a loopback one. The two public functions share no state and can be called in any order.
 */
#include "metrics_client/ServiceAddress.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace KelvaneSdk {

namespace {

std::string Lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

bool IsLoopbackHost(std::string_view host) {
    if (host == "localhost" || host == "[::1]")
        return true;
    if (!host.starts_with("127."))
        return false;
    // Digits and exactly three dots are required, so a name such as 127.0.0.1.example is refused
    // at its first letter.
    int dots = 0;
    for (char c : host) {
        if (c == '.')
            ++dots;
        else if (!std::isdigit(static_cast<unsigned char>(c)))
            return false;
    }
    return dots == 3;
}

}  // namespace

bool IsAllowedServiceAddress(std::string_view url) {
    const std::string lower = Lower(url);
    // More than the 8 characters of the scheme are needed; a bare scheme is refused.
    if (lower.starts_with("https://"))
        return lower.size() > 8;
    if (!lower.starts_with("http://"))
        return false;
    std::string_view authority = std::string_view(lower).substr(7);
    authority = authority.substr(0, authority.find_first_of("/?#"));
    // The host follows the last "@": in "localhost@other" the host is "other", and "localhost" is
    // only a user name.
    if (const auto at = authority.rfind('@'); at != std::string_view::npos)
        authority = authority.substr(at + 1);
    std::string_view host = authority;
    if (host.starts_with("[")) {
        // The closing bracket is kept to match "[::1]". Without one, npos + 1 wraps to 0, and the
        // empty host is refused.
        host = host.substr(0, host.find(']') + 1);
    } else {
        host = host.substr(0, host.find(':'));
    }
    return IsLoopbackHost(host);
}

std::string LoggedAddress(std::string_view url) {
    const std::size_t scheme = url.find("://");
    const std::size_t start = scheme == std::string_view::npos ? 0 : scheme + 3;
    // An address without path, query or fragment gives npos, which min turns into the length.
    // Stopping here keeps an "@" in the path from being taken for user information.
    const std::size_t end = std::min(url.find_first_of("/?#", start), url.size());
    const std::size_t at = url.substr(start, end - start).rfind('@');
    if (at == std::string_view::npos)
        return std::string(url);
    return std::string(url.substr(0, start)) + std::string(url.substr(start + at + 1));
}

}  // namespace KelvaneSdk
