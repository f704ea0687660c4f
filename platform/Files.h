#pragma once

#include <cstddef>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Platform {

// A failed file operation; the message says what failed and where.
class FileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace Files {

// $GRAVLEN_DATA_DIR when set, else $XDG_DATA_HOME/gravlen (or ~/.local/share/gravlen);
// created on demand.
std::filesystem::path PersistentDataPath();

// Reading a file of a kind the caller knows stops at a limit fit for that kind: a device
// such as /dev/zero, a pipe, or an outsized file would otherwise read without end.
constexpr std::size_t DefaultMaxReadBytes = std::size_t{64} << 20;

// Throws FileError, naming the file, for anything but a regular file of at most maxBytes.
std::string ReadAllText(const std::filesystem::path& path,
                        std::size_t maxBytes = DefaultMaxReadBytes);
bool Exists(const std::filesystem::path& path);
void CreateDirectories(const std::filesystem::path& path);
// Replaces the file atomically (temporary file in the same folder, fsync, rename).
void WriteAllTextAtomic(const std::filesystem::path& path, std::string_view contents);

}  // namespace Files
}  // namespace Platform
