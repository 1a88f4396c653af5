/*
 * Builds query addresses and prepares them for sending and logging. ServiceUrl adds encoded pairs
 * one by one, AppendToken adds the session token to a finished address, and WithoutToken masks it
 * for logs.
 */
#include "services/ServiceUrl.h"

namespace AppServices {

std::string EscapeValue(std::string_view value) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(value.size());
    for (const char ch : value) {
        // The cast keeps bytes above 127 positive; as a signed char they would give a negative
        // index into kHex. A space becomes "%20".
        const auto c = static_cast<unsigned char>(ch);
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                                c == '.' || c == '_' || c == '~';
        if (unreserved) {
            out += ch;
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0x0F];
        }
    }
    return out;
}

void ServiceUrl::Separator() {
    _url += _hasQuery ? '&' : '?';
    _hasQuery = true;
}

ServiceUrl& ServiceUrl::Add(std::string_view name, std::string_view value) {
    Separator();
    _url.append(name).append("=").append(EscapeValue(value));
    return *this;
}

ServiceUrl& ServiceUrl::Add(std::string_view name, std::int64_t value) {
    Separator();
    _url.append(name).append("=").append(std::to_string(value));
    return *this;
}

std::string AppendToken(std::string url, std::string_view token) {
    if (!token.empty()) {
        // The suffix starts with "&", so the address must already have a query.
        url.append("&token=").append(EscapeValue(token));
    }
    return url;
}

std::string WithoutToken(std::string_view url) {
    std::string out;
    std::size_t pos = 0;
    // The limit includes url.size(), so an address ending in a separator is finished with an empty
    // last piece.
    while (pos <= url.size()) {
        const auto next = url.find_first_of("?&", pos);
        const auto end = next == std::string_view::npos ? url.size() : next;
        const std::string_view piece = url.substr(pos, end - pos);
        // The piece at position 0 is the base, not a parameter, and is kept. "a?token=x&b=1"
        // becomes "a?token=***&b=1".
        out.append(piece.starts_with("token=") && pos > 0 ? std::string_view("token=***") : piece);
        if (next == std::string_view::npos) break;
        out += url[next];
        pos = next + 1;
    }
    return out;
}

}  // namespace AppServices
