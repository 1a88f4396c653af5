/*
 * Keeps one process-wide store of JSON values, tied to the file it was loaded from. The getters
 * and setters reach it through Loaded(), which reads the file on first use, after Reload() or when
 * the data folder has changed. A change is made in memory first, then Save() writes the whole
 * object back.
 */
#include "engine/io/PlayerPrefs.h"

#include "engine/io/AtomicFile.h"
#include "engine/io/Paths.h"

#include <nlohmann/json.hpp>

namespace Engine {

namespace {

struct Store {
    std::filesystem::path file;
    nlohmann::json values = nlohmann::json::object();
    bool loaded = false;
    std::string loadProblem;
    std::string saveProblem;
};

Store& TheStore() {
    static Store store;
    return store;
}

void MoveAside(Store& s) {
    auto aside = s.file;
    aside += ".corrupt";
    std::error_code ec;
    // Keep every corrupt file seen: the first aside copy is not replaced by a later one.
    for (int i = 1; std::filesystem::exists(aside, ec); ++i) {
        aside = s.file;
        aside += ".corrupt." + std::to_string(i);
    }
    std::filesystem::rename(s.file, aside, ec);
    s.loadProblem += ec ? "; could not move it aside: " + ec.message() : "; moved to " + aside.string();
}

Store& Loaded() {
    Store& s = TheStore();
    const auto file = Paths::DataDir() / "prefs.json";
    if (s.loaded && s.file == file) return s;
    // Starting afresh drops the values and problem texts of the previous file, so settings of one
    // data folder are not saved into another.
    s = Store{};
    s.file = file;
    // Set before reading, so a load that fails is not repeated on every call; the store then stays
    // empty.
    s.loaded = true;
    std::string text;
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return s;
    if (!ReadWholeFile(file, text)) {
        // Unreadable is kept aside like corrupt, so the next save does not destroy it.
        s.loadProblem = file.string() + " cannot be read";
        MoveAside(s);
        return s;
    }
    // The false turns parse exceptions off: bad text gives a discarded value, which is not an
    // object and falls through to the report below.
    auto parsed = nlohmann::json::parse(text, nullptr, false);
    if (parsed.is_object()) {
        s.values = std::move(parsed);
        return s;
    }
    s.loadProblem = file.string() + (parsed.is_discarded() ? " is not valid JSON" : " does not hold a JSON object");
    MoveAside(s);
    return s;
}

// The result is dropped, so after a setter or a delete a failed write shows only in
// LastSaveProblem().
void Changed() { PlayerPrefs::Save(); }

}  // namespace

void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
    Loaded().values[key] = value;
    Changed();
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    const auto& v = Loaded().values;
    auto it = v.find(key);
    return it != v.end() && it->is_string() ? it->get<std::string>() : defaultValue;
}

void PlayerPrefs::SetInt(const std::string& key, int value) {
    Loaded().values[key] = value;
    Changed();
}

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) {
    const auto& v = Loaded().values;
    auto it = v.find(key);
    // Nothing is converted: 3.0 stored by SetFloat is no integer, so the default comes back.
    // GetFloat accepts both kinds of number.
    return it != v.end() && it->is_number_integer() ? it->get<int>() : defaultValue;
}

void PlayerPrefs::SetFloat(const std::string& key, float value) {
    Loaded().values[key] = value;
    Changed();
}

float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
    const auto& v = Loaded().values;
    auto it = v.find(key);
    return it != v.end() && it->is_number() ? it->get<float>() : defaultValue;
}

bool PlayerPrefs::HasKey(const std::string& key) { return Loaded().values.contains(key); }

void PlayerPrefs::DeleteKey(const std::string& key) {
    if (Loaded().values.erase(key) > 0) Changed();
}

void PlayerPrefs::DeleteAll() {
    Loaded().values = nlohmann::json::object();
    Changed();
}

bool PlayerPrefs::Save() {
    // Loading first means that a save made before any read writes back what the file held, not an
    // empty object.
    Store& s = Loaded();
    Paths::EnsureDataDir();
    // The writer fills this text only on failure, so an old reason would otherwise survive a
    // successful save.
    s.saveProblem.clear();
    return WriteFileAtomically(s.file, s.values.dump(2), 0600, &s.saveProblem);
}

// Only lowers the flag; the old values and problem texts stay until the next Loaded() replaces the
// store.
void PlayerPrefs::Reload() { TheStore().loaded = false; }

std::filesystem::path PlayerPrefs::FilePath() { return Loaded().file; }

std::string PlayerPrefs::LastLoadProblem() { return Loaded().loadProblem; }

// Reads the store directly, because Loaded() might reload and wipe the very text asked for.
std::string PlayerPrefs::LastSaveProblem() { return TheStore().saveProblem; }

}  // namespace Engine
