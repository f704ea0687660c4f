/*
 * Reads fields from a stack of JSON sources in which a later source overrides an earlier one, and
 * turns bad input into a SceneLoadError that names the file and JSON path. Take records each key
 * it finds so that CheckAllRead, called after the reads, can reject the leftovers. References to
 * other objects are deferred to the file's scope and bound by FileScope::Resolve, which needs the
 * objects to exist by then.
 */
#include "engine/core/FieldReader.h"

namespace Engine {

namespace {

std::string Where(const std::string& file, const std::string& jsonPath) {
    return file + ": " + (jsonPath.empty() ? std::string("/") : jsonPath);
}

// Each placement adds a suffix, as in "a.json: /x: bad value (placed at b.json: /y)".
std::string Describe(const std::string& file, const std::string& jsonPath,
                     const std::string& message, const std::vector<PlacementSite>& placements) {
    std::string text = Where(file, jsonPath) + ": " + message;
    for (const auto& site : placements)
        text += " (placed at " + Where(site.File, site.JsonPath) + ")";
    return text;
}

}  // namespace

// The base class is initialized before the members, so Describe reads file, jsonPath and
// placements before they are moved from.
SceneLoadError::SceneLoadError(std::string file, std::string jsonPath, const std::string& message,
                               std::vector<PlacementSite> placements)
    : std::runtime_error(Describe(file, jsonPath, message, placements)),
      _file(std::move(file)),
      _jsonPath(std::move(jsonPath)),
      _message(message),
      _placements(std::move(placements)) {}

void to_json(nlohmann::json& out, const Vector2& v) {
    out = nlohmann::json::array({v.x, v.y});
}

void from_json(const nlohmann::json& in, Vector2& v) {
    // The size is tested before the elements because indexing a const array past its end is
    // undefined.
    if (!in.is_array() || in.size() != 2 || !in[0].is_number() || !in[1].is_number())
        throw nlohmann::json::type_error::create(302, "expected [x, y]", &in);
    v = {Platform::CheckedNumber<float>(in[0]), Platform::CheckedNumber<float>(in[1])};
}

void to_json(nlohmann::json& out, const Vector3& v) {
    out = nlohmann::json::array({v.x, v.y, v.z});
}

void from_json(const nlohmann::json& in, Vector3& v) {
    // Two numbers are enough: [3, 4] reads as (3, 4, 0).
    bool ok = in.is_array() && (in.size() == 2 || in.size() == 3);
    for (std::size_t i = 0; ok && i < in.size(); ++i)
        ok = in[i].is_number();
    if (!ok)
        throw nlohmann::json::type_error::create(302, "expected [x, y] or [x, y, z]", &in);
    v = {Platform::CheckedNumber<float>(in[0]), Platform::CheckedNumber<float>(in[1]),
         in.size() == 3 ? Platform::CheckedNumber<float>(in[2]) : 0.0f};
}

FieldReader::FieldReader(std::vector<Source> sources, AssetStore& assets)
    : _sources(std::move(sources)), _assets(&assets) {}

// Finds the source whose value wins, for use in error paths. Only the part before the first slash
// is a field, so "items/2/x" looks for "items". A key that no source has is reported against the
// first source, so the list must not be empty.
const FieldReader::Source& FieldReader::SourceOf(std::string_view key) const {
    key = key.substr(0, key.find('/'));
    for (auto it = _sources.rbegin(); it != _sources.rend(); ++it) {
        if (it->Fields->is_object() && it->Fields->contains(key))
            return *it;
    }
    return _sources.front();
}

const nlohmann::json* FieldReader::Take(std::string_view key) {
    for (auto it = _sources.rbegin(); it != _sources.rend(); ++it) {
        if (!it->Fields->is_object())
            continue;
        auto found = it->Fields->find(key);
        if (found != it->Fields->end()) {
            // Marked by name, not by source, so an overridden value in an earlier source counts as
            // read too.
            _read.emplace(key);
            return &*found;
        }
    }
    return nullptr;
}

bool FieldReader::Has(std::string_view key) const {
    for (const auto& source : _sources) {
        if (source.Fields->is_object() && source.Fields->contains(key))
            return true;
    }
    return false;
}

std::string FieldReader::PathOf(std::string_view key) const {
    return SourceOf(key).JsonPath + "/" + std::string(key);
}

void FieldReader::Fail(std::string_view key, const std::string& message) const {
    SourceOf(key).Scope->Fail(PathOf(key), message);
}

// Must run after the component has read its fields, since a key not yet taken by then is reported
// as unknown.
void FieldReader::CheckAllRead() const {
    for (const auto& source : _sources) {
        if (!source.Fields->is_object())
            continue;
        for (auto it = source.Fields->begin(); it != source.Fields->end(); ++it) {
            if (_read.find(it.key()) == _read.end())
                source.Scope->Fail(source.JsonPath + "/" + it.key(), "unknown field");
        }
    }
}

bool FieldReader::ReadPath(std::string_view key, std::string& path) {
    const nlohmann::json* raw = Take(key);
    if (!raw)
        return false;
    path = PathIn(key, *raw);
    return true;
}

// Fail throws, so a value that is not a string never reaches the conversion below.
std::string FieldReader::PathIn(std::string_view key, const nlohmann::json& raw) const {
    if (!raw.is_string())
        Fail(key, "expected a path");
    std::string path = raw.get<std::string>();
    if (path.empty())
        Fail(key, "empty reference path");
    return path;
}

// The field's own JSON path is stored with the target path, so a bad reference found later still
// points at the line that made it.
void FieldReader::Defer(std::string_view key, std::string path,
                        std::function<bool(GameObject&)> bind) {
    SourceOf(key).Scope->Add({std::move(path), PathOf(key), std::move(bind)});
}

// An absent field returns false and leaves asset alone, while a name that can't be loaded fails
// the read instead of giving null.
bool FieldReader::Text(std::string_view key, std::shared_ptr<const TextAsset>& asset) {
    std::string name;
    if (!Field(key, name))
        return false;
    asset = _assets->LoadText(name);
    if (!asset)
        Fail(key, "no text asset \"" + name + "\"");
    return true;
}

// Only checks that the template exists and keeps its name; nothing is parsed here, so malformed
// JSON shows up when the template is loaded.
bool FieldReader::Template(std::string_view key, TemplateRef& ref) {
    std::string name;
    if (!Field(key, name))
        return false;
    if (!_assets->HasTemplate(name))
        Fail(key, "no template \"" + name + "\"");
    ref.Name = std::move(name);
    return true;
}

void FileScope::Fail(std::string jsonPath, const std::string& message) const {
    throw SceneLoadError(_file, std::move(jsonPath), message, _placements);
}

void FileScope::Resolve(const std::vector<std::pair<std::string, GameObject*>>& roots) {
    for (auto& reference : _references) {
        std::string_view path = reference.Path;
        std::size_t slash = path.find('/');
        std::string_view rootName = path.substr(0, slash);
        GameObject* target = nullptr;
        // "Truck/Wheel" looks for "Wheel" under a root named "Truck", and plain "Truck" is the
        // root itself. Roots may share a name, so the search goes on until one of them has the
        // rest of the path.
        for (const auto& [name, root] : roots) {
            if (name == rootName) {
                target =
                    slash == std::string_view::npos ? root : root->Find(path.substr(slash + 1));
                if (target)
                    break;
            }
        }
        if (!target)
            Fail(reference.JsonPath, "bad reference: no object \"" + reference.Path + "\"");
        // Bind returns false when the object was found but doesn't have what the field wants,
        // which gets its own message.
        if (!reference.Bind(*target))
            Fail(reference.JsonPath,
                 "bad reference: \"" + reference.Path + "\" has no component of the wanted type");
    }
    _references.clear();
}

}  // namespace Engine
