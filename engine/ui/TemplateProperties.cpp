/*
 * Reads one component's JSON object for the setter of its type. Each Read fetches its value
 * through Value, which notes the key as seen; a wrong type becomes a problem and leaves the field
 * alone. Once the setter has run, the loader collects the problems, the keys left unread and the
 * queued references, which it resolves when the tree is complete.
 */
#include "engine/ui/TemplateProperties.h"

#include "engine/ui/RichText.h"

namespace Engine {

bool TemplateProperties::Has(std::string_view key) const {
    return _json->is_object() && _json->find(key) != _json->end();
}

// Notes the key before its type is checked, so a key of the wrong type is reported once and not
// again as unknown. Has leaves no such mark.
const nlohmann::json* TemplateProperties::Value(std::string_view key) {
    if (!_json->is_object()) return nullptr;
    auto it = _json->find(key);
    if (it == _json->end()) return nullptr;
    _read.emplace(key);
    return &*it;
}

const nlohmann::json* TemplateProperties::Raw(std::string_view key) { return Value(key); }

bool TemplateProperties::WrongType(std::string_view key, const char* expected) {
    Fail("property '" + std::string(key) + "' should be " + expected);
    return false;
}

bool TemplateProperties::Read(std::string_view key, bool& out) {
    auto* v = Value(key);
    if (!v) return false;
    if (!v->is_boolean()) return WrongType(key, "true or false");
    out = v->get<bool>();
    return true;
}

bool TemplateProperties::Read(std::string_view key, int& out) {
    auto* v = Value(key);
    if (!v) return false;
    // Strict: 2.0 is refused, as the parser stores it as a floating-point number.
    if (!v->is_number_integer()) return WrongType(key, "a whole number");
    out = v->get<int>();
    return true;
}

bool TemplateProperties::Read(std::string_view key, float& out) {
    auto* v = Value(key);
    if (!v) return false;
    if (!v->is_number()) return WrongType(key, "a number");
    out = v->get<float>();
    return true;
}

bool TemplateProperties::Read(std::string_view key, std::string& out) {
    auto* v = Value(key);
    if (!v) return false;
    if (!v->is_string()) return WrongType(key, "a text");
    out = v->get<std::string>();
    return true;
}

namespace {
// Fills out as it goes, even if a later element fails, so callers pass a local array with room for
// maxCount numbers and copy it to the field only on success.
bool Numbers(const nlohmann::json& v, std::size_t minCount, std::size_t maxCount, float* out) {
    if (!v.is_array() || v.size() < minCount || v.size() > maxCount) return false;
    for (std::size_t i = 0; i < v.size(); ++i) {
        if (!v[i].is_number()) return false;
        out[i] = v[i].get<float>();
    }
    return true;
}
}  // namespace

bool TemplateProperties::Read(std::string_view key, Vector2& out) {
    auto* v = Value(key);
    if (!v) return false;
    float n[2];
    if (!Numbers(*v, 2, 2, n)) return WrongType(key, "[x, y]");
    out = {n[0], n[1]};
    return true;
}

bool TemplateProperties::Read(std::string_view key, Vector3& out) {
    auto* v = Value(key);
    if (!v) return false;
    // A missing z keeps the field's value: [2, 3] read into (1, 1, 1) gives (2, 3, 1).
    float n[3] = {0, 0, out.z};
    if (!Numbers(*v, 2, 3, n)) return WrongType(key, "[x, y] or [x, y, z]");
    out = {n[0], n[1], n[2]};
    return true;
}

bool TemplateProperties::Read(std::string_view key, Color& out) {
    auto* v = Value(key);
    if (!v) return false;
    if (v->is_string()) {
        auto c = ParseColor(v->get<std::string>());
        if (!c) return WrongType(key, "a colour (\"#RRGGBB\", \"#RRGGBBAA\" or a colour name)");
        out = *c;
        return true;
    }
    // Alpha is 1 when left out, so [1, 0, 0] is opaque red.
    float n[4] = {1, 1, 1, 1};
    if (!Numbers(*v, 3, 4, n)) return WrongType(key, "a colour ([r, g, b, a] from 0 to 1)");
    out = {n[0], n[1], n[2], n[3]};
    return true;
}

bool TemplateProperties::Read(std::string_view key, std::vector<std::string>& out) {
    auto* v = Value(key);
    if (!v) return false;
    bool ok = v->is_array();
    // An empty list passes and clears the field.
    for (std::size_t i = 0; ok && i < v->size(); ++i) ok = (*v)[i].is_string();
    if (!ok) return WrongType(key, "a list of texts");
    out = v->get<std::vector<std::string>>();
    return true;
}

// Only queues the path, because the node it names may not be built yet when the setter runs.
void TemplateProperties::Reference(std::string_view key, Assign assign) {
    std::string path;
    if (!Has(key) || !Read(key, path)) return;
    _references.push_back({std::string(key), path, std::move(assign)});
}

std::vector<std::string> TemplateProperties::UnreadKeys() const {
    std::vector<std::string> out;
    if (!_json->is_object()) return out;
    for (auto& [key, value] : _json->items())
        if (!_read.contains(key)) out.push_back(key);
    return out;
}

}  // namespace Engine
