#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <variant>

namespace Platform {

// The persistent key-value store. Writes are visible at once and reach disk on Flush,
// which replaces the file atomically. Thread-safe.
// Each key holds one type, the one last set. A getter of another type than the stored one
// returns its default (GetFloat on an int value gives the default), as engine stores do.
class SettingsStore {
public:
    // A larger file (or one that is not a regular file) is treated as one that can't be read.
    static constexpr std::size_t MaxFileBytes = std::size_t{16} << 20;

    // Loads the store at path. A file that is not a JSON object is moved aside (never
    // deleted) and the store starts empty; entries of a kind the store does not keep are
    // dropped with a warning, a copy of the file kept aside. A file that can't be read
    // (permissions, I/O) is left in place and never written this run: Flush then throws.
    // An empty path keeps the store in memory only.
    explicit SettingsStore(std::filesystem::path path = {});

    bool HasKey(const std::string& key) const;
    int GetInt(const std::string& key, int defaultValue = 0) const;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);
    void DeleteKey(const std::string& key);
    void DeleteAll();

    // Writes to disk: temporary file, fsync, rename. Throws FileError on failure, and while
    // the file found at start could not be read.
    void Flush();

    const std::filesystem::path& Path() const { return _path; }

private:
    using Value = std::variant<int, float, std::string>;
    void Load();
    void MoveAside(const std::string& problem);

    std::filesystem::path _path;
    mutable std::mutex _mutex;
    std::mutex _flushMutex;
    std::map<std::string, Value> _values;
    std::string _unreadable;  // why the file could not be read at start; empty when it could
};

}  // namespace Platform
