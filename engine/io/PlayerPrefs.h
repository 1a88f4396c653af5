#pragma once

#include <filesystem>
#include <string>

namespace Engine {

// Persistent key-value settings, kept as one JSON object in the data folder (prefs.json). Every change is written
// at once, atomically, so nothing set is lost to a crash. A settings file that cannot be read as a JSON object
// counts as empty; it is moved aside to prefs.json.corrupt (never overwritten by the next save) and
// LastLoadProblem() says what happened, for the caller to log.
class PlayerPrefs {
public:
    static void SetString(const std::string& key, const std::string& value);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetInt(const std::string& key, int value);
    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetFloat(const std::string& key, float value);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // Writes the settings file; false when it could not be written (LastSaveProblem() says why).
    static bool Save();

    // Forgets what was read, so the next call reads the file of the current data folder again.
    static void Reload();
    static std::filesystem::path FilePath();
    static std::string LastLoadProblem();
    static std::string LastSaveProblem();
};

}  // namespace Engine
