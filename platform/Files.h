#pragma once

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

std::string ReadAllText(const std::filesystem::path& path);
bool Exists(const std::filesystem::path& path);
void CreateDirectories(const std::filesystem::path& path);
// Replaces the file atomically (temporary file in the same folder, fsync, rename).
void WriteAllTextAtomic(const std::filesystem::path& path, std::string_view contents);

}  // namespace Files
}  // namespace Platform
