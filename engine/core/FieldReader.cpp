#include "engine/core/FieldReader.h"

namespace Engine {

void to_json(nlohmann::json& out, const Vector2& v) {
    out = nlohmann::json::array({v.x, v.y});
}

void from_json(const nlohmann::json& in, Vector2& v) {
    if (!in.is_array() || in.size() != 2 || !in[0].is_number() || !in[1].is_number())
        throw nlohmann::json::type_error::create(302, "expected [x, y]", &in);
    v = {Platform::CheckedNumber<float>(in[0]), Platform::CheckedNumber<float>(in[1])};
}

void to_json(nlohmann::json& out, const Vector3& v) {
    out = nlohmann::json::array({v.x, v.y, v.z});
}

void from_json(const nlohmann::json& in, Vector3& v) {
    bool ok = in.is_array() && (in.size() == 2 || in.size() == 3);
    for (std::size_t i = 0; ok && i < in.size(); ++i)
        ok = in[i].is_number();
    if (!ok)
        throw nlohmann::json::type_error::create(302, "expected [x, y] or [x, y, z]", &in);
    v = {Platform::CheckedNumber<float>(in[0]), Platform::CheckedNumber<float>(in[1]),
         in.size() == 3 ? Platform::CheckedNumber<float>(in[2]) : 0.0f};
}

FieldReader::FieldReader(const nlohmann::json& fields, std::string file, std::string jsonPath,
                         ReferenceResolver& resolver, AssetStore& assets)
    : _fields(&fields),
      _file(std::move(file)),
      _jsonPath(std::move(jsonPath)),
      _resolver(&resolver),
      _assets(&assets) {}

const nlohmann::json* FieldReader::Take(std::string_view key) {
    if (!_fields->is_object())
        return nullptr;
    auto it = _fields->find(key);
    if (it == _fields->end())
        return nullptr;
    _read.emplace(key);
    return &*it;
}

bool FieldReader::Has(std::string_view key) const {
    return _fields->is_object() && _fields->contains(key);
}

std::string FieldReader::PathOf(std::string_view key) const {
    return _jsonPath + "/" + std::string(key);
}

void FieldReader::Fail(std::string_view key, const std::string& message) const {
    throw SceneLoadError(_file, PathOf(key), message);
}

void FieldReader::CheckAllRead() const {
    if (!_fields->is_object())
        return;
    for (auto it = _fields->begin(); it != _fields->end(); ++it) {
        if (_read.find(it.key()) == _read.end())
            Fail(it.key(), "unknown field");
    }
}

bool FieldReader::ReadPath(std::string_view key, std::string& path) {
    const nlohmann::json* raw = Take(key);
    if (!raw)
        return false;
    if (!raw->is_string())
        Fail(key, "expected a path");
    path = raw->get<std::string>();
    return true;
}

void FieldReader::Defer(std::string_view key, std::string path,
                        std::function<bool(GameObject&)> bind) {
    _resolver->Add({std::move(path), _file, PathOf(key), std::move(bind)});
}

bool FieldReader::Text(std::string_view key, std::shared_ptr<const TextAsset>& asset) {
    std::string name;
    if (!Field(key, name))
        return false;
    asset = _assets->LoadText(name);
    if (!asset)
        Fail(key, "no text asset \"" + name + "\"");
    return true;
}

bool FieldReader::Template(std::string_view key, TemplateRef& ref) {
    std::string name;
    if (!Field(key, name))
        return false;
    if (!_assets->HasTemplate(name))
        Fail(key, "no template \"" + name + "\"");
    ref.Name = std::move(name);
    return true;
}

void ReferenceResolver::Resolve(const std::vector<GameObject*>& roots) {
    for (auto& pending : _pending) {
        std::string_view path = pending.Path;
        std::size_t slash = path.find('/');
        std::string_view rootName = path.substr(0, slash);
        GameObject* target = nullptr;
        for (GameObject* root : roots) {
            if (root->Name() == rootName) {
                target =
                    slash == std::string_view::npos ? root : root->Find(path.substr(slash + 1));
                if (target)
                    break;
            }
        }
        if (!target)
            throw SceneLoadError(pending.File, pending.JsonPath,
                                 "bad reference: no object \"" + pending.Path + "\"");
        if (!pending.Bind(*target))
            throw SceneLoadError(
                pending.File, pending.JsonPath,
                "bad reference: \"" + pending.Path + "\" has no component of the wanted type");
    }
    _pending.clear();
}

}  // namespace Engine
