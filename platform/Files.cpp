/*
 * Finds the program's data folder, reads whole files under a size limit, and replaces files so
 * that a reader sees either the old contents or the new. The work goes through POSIX descriptors
 * held by an owner that closes them when a function returns or throws. Failures surface as
 * FileError with the path in the message, except in Exists, which answers false. A write goes to a
 * temporary file beside the target, is synced and closed, then renamed over it, and last the
 * folder is synced; that order is what makes the replacement survive a crash.
 */
#include "Files.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace Platform::Files {

namespace fs = std::filesystem;

namespace {

// The error number comes in as an argument, so the string building here cannot overwrite errno
// before it is read.
std::string Describe(const std::string& what, const fs::path& path, int error) {
    return what + " " + path.string() + ": " + std::strerror(error);
}

std::string EnvOrEmpty(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

// An empty HOME counts as unset; the user database is then asked for the folder of the real user
// id.
fs::path HomeDirectory() {
    std::string home = EnvOrEmpty("HOME");
    if (!home.empty())
        return home;
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir)
        return entry->pw_dir;
    throw FileError("Cannot find the home folder for the persistent data path");
}

// Closes the descriptor on every path out.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : _fd(fd) {}
    ~FileDescriptor() { Close(); }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int Get() const { return _fd; }
    int Close() {
        // Forgetting the number makes a second Close a no-op returning 0, so the destructor cannot
        // close a descriptor the system has since handed to someone else.
        int result = _fd >= 0 ? ::close(_fd) : 0;
        _fd = -1;
        return result;
    }

private:
    int _fd;
};

void WriteFully(int fd, std::string_view contents, const fs::path& path) {
    const char* data = contents.data();
    std::size_t left = contents.size();
    while (left > 0) {
        // write may take only part of the data: of 10 bytes it may accept 4, and the next round
        // then starts at byte 4 with 6 left.
        ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            throw FileError(Describe("Cannot write", path, errno));
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
}

// Makes a finished rename durable: the folder entry must reach the disk too.
void SyncFolder(const fs::path& folder) {
    FileDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.Get() < 0)
        throw FileError(Describe("Cannot open folder", folder, errno));
    // EINVAL means this file system cannot sync a folder, which is tolerated.
    if (::fsync(fd.Get()) != 0 && errno != EINVAL)
        throw FileError(Describe("Cannot sync folder", folder, errno));
}

}  // namespace

fs::path PersistentDataPath() {
    fs::path path;
    // This folder is used as given, with no "gravlen" appended.
    if (std::string dataDir = EnvOrEmpty("GRAVLEN_DATA_DIR"); !dataDir.empty()) {
        path = dataDir;
    } else {
        // The XDG rules ignore a relative data home.
        fs::path xdg = EnvOrEmpty("XDG_DATA_HOME");
        fs::path base = xdg.is_absolute() ? xdg : HomeDirectory() / ".local" / "share";
        path = base / "gravlen";
    }
    CreateDirectories(path);
    return path;
}

std::string ReadAllText(const fs::path& path, std::size_t maxBytes) {
    // Plain reads, so a failing one (a folder, a disk fault) is an error and not a short text.
    // Opened without blocking, so a pipe with no writer does not hang the open.
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (file.Get() < 0)
        throw FileError(Describe("Cannot open", path, errno));
    struct stat info {};
    // Asks the open descriptor, not the path, so the answer holds for the very file that is read
    // below.
    if (::fstat(file.Get(), &info) != 0)
        throw FileError(Describe("Cannot read", path, errno));
    if (!S_ISREG(info.st_mode))
        throw FileError("Cannot read " + path.string() + ": not a regular file");
    const auto tooLarge = [&] {
        return FileError("Cannot read " + path.string() + ": larger than " +
                         std::to_string(maxBytes) + " bytes");
    };
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes)
        throw tooLarge();
    std::string contents;
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(file.Get(), buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            throw FileError(Describe("Cannot read", path, errno));
        }
        if (got == 0)
            return contents;
        // contents never exceeds maxBytes, so the subtraction cannot wrap. With a limit of 10 and
        // 8 bytes held, a read of 3 is more than the 2 left and throws.
        if (static_cast<std::size_t>(got) > maxBytes - contents.size())
            throw tooLarge();  // grew while being read
        contents.append(buffer, static_cast<std::size_t>(got));
    }
}

bool Exists(const fs::path& path) {
    std::error_code error;
    // The error_code overload does not throw: a path that cannot be examined counts as absent.
    return fs::exists(path, error);
}

void CreateDirectories(const fs::path& path) {
    std::error_code error;
    fs::create_directories(path, error);
    // A folder that already exists sets no error, so repeated calls are fine.
    if (error)
        throw FileError("Cannot create folder " + path.string() + ": " + error.message());
}

void WriteAllTextAtomic(const fs::path& path, std::string_view contents) {
    // A bare file name has an empty parent, which stands for the current folder. The temporary
    // file must share the target's folder because rename cannot cross file systems.
    fs::path folder = path.parent_path().empty() ? fs::path(".") : path.parent_path();
    std::string pattern = (folder / (path.filename().string() + ".tmp-XXXXXX")).string();
    // mkostemp writes the chosen name over the X characters, so it needs a writable,
    // null-terminated buffer.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    FileDescriptor fd(::mkostemp(name.data(), O_CLOEXEC));
    if (fd.Get() < 0)
        throw FileError(Describe("Cannot create a temporary file for", path, errno));
    fs::path temporary(name.data());
    try {
        WriteFully(fd.Get(), contents, temporary);
        if (::fsync(fd.Get()) != 0)
            throw FileError(Describe("Cannot sync", temporary, errno));
        // Closed by hand, since the destructor would discard an error reported only at close.
        if (fd.Close() != 0)
            throw FileError(Describe("Cannot close", temporary, errno));
        if (::rename(temporary.c_str(), path.c_str()) != 0)
            throw FileError(Describe("Cannot replace", path, errno));
    } catch (...) {
        ::unlink(temporary.c_str());
        throw;
    }
    // By now the new contents are in place and the temporary name is gone, so a failure here
    // throws without anything to remove.
    SyncFolder(folder);
}

}  // namespace Platform::Files
