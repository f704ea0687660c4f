/*
 * Reads the country from a lookup reply in two steps, first extracting the JSON text and then
 * checking its form, so that a broken reply throws while an unusable country merely yields no
 * code.
 */
#include "game/src/startup/CountryCode.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

namespace Gravlen {

std::string ReadLookupCountry(std::string_view InBody) {
    // Malformed JSON throws from the parser itself, as a std::exception that CheckCountry catches.
    const nlohmann::json reply = nlohmann::json::parse(InBody);
    if (!reply.is_object())
        throw std::runtime_error("the reply is not a JSON object");
    const auto it = reply.find("country");
    if (it == reply.end() || it->is_null())
        return {};
    if (!it->is_string())
        throw std::runtime_error("\"country\" is not a text");
    return it->get<std::string>();
}

std::optional<std::string> NormalizeCountryCode(std::string_view InCountry) {
    if (InCountry.size() != 2)
        return std::nullopt;
    std::string code(InCountry);
    // "de" becomes "DE", while "d1" fails at its second character.
    for (char& c : code) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
        else if (c < 'A' || c > 'Z')
            return std::nullopt;
    }
    return code;
}

}  // namespace Gravlen
