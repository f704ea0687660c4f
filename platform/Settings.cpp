/*
 * Keeps settings in a typed in-memory map that is filled from a JSON file at construction and
 * written back whole by Flush. Load sorts the file into three cases: unreadable (remembered in
 * _unreadable, which blocks Flush), not a JSON object (MoveAside), or usable, where each entry
 * becomes an int, float or string. Getters and setters touch only the map, under _mutex. Flush
 * takes _flushMutex first and _mutex inside it, so code holding _mutex must not call Flush.
 */
#include "Settings.h"

#include <chrono>
#include <ctime>
#include <limits>
#include <nlohmann/json.hpp>
#include <system_error>
#include <vector>

#include "Files.h"
#include "JsonNumber.h"
#include "Log.h"

namespace Platform {

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

// UTC with one-second resolution, so two calls within a second give the same text; AsideName adds
// a counter for that case.
std::string UtcStamp() {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

// A name next to path that nothing uses yet: "<name>.corrupt-<timestamp>[-n]".
fs::path AsideName(const fs::path& path) {
    std::string base = path.string() + ".corrupt-" + UtcStamp();
    // The plain stamped name is tried first, then the same name with "-1", "-2" and so on until
    // one is free.
    fs::path candidate = base;
    for (int n = 1; Files::Exists(candidate); ++n)
        candidate = base + "-" + std::to_string(n);
    return candidate;
}

// Temporary files of flushes that were cut short.
void RemoveLeftoverTemporaries(const fs::path& path) {
    std::error_code error;
    // A bare file name has an empty parent path, which cannot be listed, so the current folder
    // stands in for it.
    fs::path folder = path.parent_path().empty() ? fs::path(".") : path.parent_path();
    std::string prefix = path.filename().string() + ".tmp-";
    // A failed removal does not stop the scan: increment resets error before the loop tests it
    // again. A folder that cannot be opened sets error at once and the loop body never runs.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        if (it->path().filename().string().rfind(prefix, 0) == 0)
            fs::remove(it->path(), error);
    }
}

}  // namespace

SettingsStore::SettingsStore(fs::path path) : _path(std::move(path)) {
    if (!_path.empty())
        Load();
}

// Runs only from the constructor, before another thread can hold the store, so it fills _values
// without taking _mutex.
void SettingsStore::Load() {
    // Done before the existence check, so leftovers go even when no settings file exists.
    RemoveLeftoverTemporaries(_path);
    if (!Files::Exists(_path))
        return;
    std::string text;
    try {
        text = Files::ReadAllText(_path, MaxFileBytes);
    } catch (const FileError& error) {
        // Not corrupt, only out of reach (permissions, a disk fault): the file may hold the
        // newest progress, so it is neither moved nor overwritten while this run lasts.
        _unreadable = error.what();
        Log::Error("Settings store " + _path.string() + " cannot be read (" + error.what() +
                   "); it is left in place and not written during this run, whose changes "
                   "stay in memory");
        return;
    }
    Json root;
    std::string problem;
    // Bad syntax and a wrong top level end in the same place: "[1,2]" parses, but is still moved
    // aside because it is not an object.
    try {
        root = Json::parse(text);
        if (!root.is_object())
            problem = "the top level is not an object";
    } catch (const std::exception& error) {
        problem = error.what();
    }
    if (!problem.empty()) {
        MoveAside(problem);
        return;
    }
    std::vector<std::string> dropped;
    for (const auto& [key, value] : root.items()) {
        // The range is tested as 64-bit before narrowing to int. 2147483647 is stored as an int,
        // while 2147483648 fails this test and goes on to the float check. 1.0 is not an integer
        // to the parser, so it stays a float.
        if (value.is_number_integer() && value.get<std::int64_t>() >= INT32_MIN &&
            value.get<std::int64_t>() <= INT32_MAX)
            _values[key] = value.get<int>();
        else if (auto number = TryCheckedNumber<float>(value))
            _values[key] = *number;
        else if (value.is_string())
            _values[key] = value.get<std::string>();
        else if (value.is_null())  // how a NaN or infinite float is written
            _values[key] = std::numeric_limits<float>::quiet_NaN();
        else
            dropped.push_back(key);
    }
    if (dropped.empty())
        return;
    // The next flush leaves the odd entries out; the file as it was stays next to it.
    const fs::path copy = AsideName(_path);
    // A failed copy does not stop the load; the warnings below then leave out the note about the
    // kept file.
    std::error_code error;
    fs::copy_file(_path, copy, error);
    for (const auto& key : dropped)
        Log::Warning("Settings store " + _path.string() + ": key \"" + Log::Excerpt(key) +
                     "\" holds no int, float or string and is dropped" +
                     (error ? std::string() : "; the file as it was is kept as " + copy.string()));
}

void SettingsStore::MoveAside(const std::string& problem) {
    _values.clear();
    // The new name is in the same folder, so the rename stays on one file system and needs no
    // copying.
    fs::path aside = AsideName(_path);
    std::error_code error;
    fs::rename(_path, aside, error);
    if (error) {
        Log::Warning("Settings store " + _path.string() + " is unreadable (" + problem +
                     ") and could not be moved aside: " + error.message() + "; starting empty");
    } else {
        Log::Warning("Settings store " + _path.string() + " is unreadable (" + problem +
                     "); moved to " + aside.string() + " and starting empty");
    }
}

bool SettingsStore::HasKey(const std::string& key) const {
    std::lock_guard lock(_mutex);
    // True for a key of whichever type, so a getter may still return its default for a key that
    // exists.
    return _values.count(key) > 0;
}

namespace {
// T picks the variant alternative to look for. With int 3 stored, asking for a float with default
// 0.5 finds no float and gives 0.5. The result is a copy, so nothing refers into the map once the
// caller's lock is released.
template <class T, class Map>
T Typed(const Map& values, const std::string& key, const T& defaultValue) {
    auto it = values.find(key);
    if (it == values.end())
        return defaultValue;
    const T* value = std::get_if<T>(&it->second);
    return value ? *value : defaultValue;
}
}  // namespace

int SettingsStore::GetInt(const std::string& key, int defaultValue) const {
    std::lock_guard lock(_mutex);
    return Typed(_values, key, defaultValue);
}

float SettingsStore::GetFloat(const std::string& key, float defaultValue) const {
    std::lock_guard lock(_mutex);
    return Typed(_values, key, defaultValue);
}

std::string SettingsStore::GetString(const std::string& key,
                                     const std::string& defaultValue) const {
    std::lock_guard lock(_mutex);
    return Typed(_values, key, defaultValue);
}

void SettingsStore::SetInt(const std::string& key, int value) {
    std::lock_guard lock(_mutex);
    // Assigning also switches the stored type: after SetString and then SetInt on one key,
    // GetString returns its default.
    _values[key] = value;
}

void SettingsStore::SetFloat(const std::string& key, float value) {
    std::lock_guard lock(_mutex);
    _values[key] = value;
}

void SettingsStore::SetString(const std::string& key, const std::string& value) {
    std::lock_guard lock(_mutex);
    _values[key] = value;
}

void SettingsStore::DeleteKey(const std::string& key) {
    std::lock_guard lock(_mutex);
    _values.erase(key);
}

void SettingsStore::DeleteAll() {
    std::lock_guard lock(_mutex);
    _values.clear();
}

void SettingsStore::Flush() {
    if (_path.empty())
        return;
    if (!_unreadable.empty())
        throw FileError("Settings store " + _path.string() + " was unreadable at start (" +
                        _unreadable + "); it is not overwritten during this run");
    // One flush at a time, so an older snapshot never lands after a newer one.
    std::lock_guard flushLock(_flushMutex);
    // Starts as an object because a default Json is null: an empty store must be written as "{}",
    // or the next Load would move the file aside.
    Json root = Json::object();
    {
        // Held only while copying the values, so getters and setters do not wait for the disk.
        std::lock_guard lock(_mutex);
        // Types survive the round trip: int 2 is written as 2 and float 2 as 2.0, which Load tells
        // apart. A NaN float is written as null and read back as NaN.
        for (const auto& [key, value] : _values)
            std::visit([&root, &key](const auto& v) { root[key] = v; }, value);
    }
    // Invalid UTF-8 in a value is replaced rather than making every later flush fail.
    std::string text = root.dump(-1, ' ', false, Json::error_handler_t::replace);
    if (!_path.parent_path().empty())
        Files::CreateDirectories(_path.parent_path());
    Files::WriteAllTextAtomic(_path, text);
}

}  // namespace Platform
