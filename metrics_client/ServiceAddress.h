#pragma once

#include <string>
#include <string_view>

namespace KelvaneSdk {

// Credentials travel in the request headers, so the service is reached over HTTPS only;
// plain HTTP is allowed for a loopback host (local test servers).
bool IsAllowedServiceAddress(std::string_view url);

// The address as it may be logged: without the user information ("user:password@") it
// may carry.
std::string LoggedAddress(std::string_view url);

}  // namespace KelvaneSdk
