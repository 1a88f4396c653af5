/*
 * Passes each secret operation to the installed backend or, without one, to a JSON file in the
 * data folder. The file backend reads the whole file for every operation and writes the whole
 * object back after a change, so no secrets are cached between calls.
 */
#include "engine/io/SecureStore.h"

#include "engine/io/AtomicFile.h"
#include "engine/io/Paths.h"

#include <nlohmann/json.hpp>
#include <sys/stat.h>

namespace Engine {

namespace {

std::unique_ptr<SecretBackend>& CustomBackend() {
    static std::unique_ptr<SecretBackend> backend;
    return backend;
}

// Always returns an object, empty when the file is missing, unreadable or holds something else, so
// callers can look up and add keys without a check.
nlohmann::json ReadSecrets(const std::filesystem::path& file) {
    std::string text;
    if (!ReadWholeFile(file, text)) return nlohmann::json::object();
    // A file left readable by others (copied in by hand, say) is narrowed again.
    struct stat st {};
    // The mask 077 picks the group and other bits: 0644 leaves 044 and is narrowed, 0600 leaves 0
    // and is not touched.
    if (::stat(file.c_str(), &st) == 0 && (st.st_mode & 077) != 0) ::chmod(file.c_str(), 0600);
    auto parsed = nlohmann::json::parse(text, nullptr, false);
    return parsed.is_object() ? parsed : nlohmann::json::object();
}

bool WriteSecrets(const std::filesystem::path& file, const nlohmann::json& secrets) {
    Paths::EnsureDataDir();
    return WriteFileAtomically(file, secrets.dump(), 0600);
}

SecretBackend& Backend() {
    // Static so that the returned reference outlives the call. The next call may assign over the
    // same object, so use the reference at once and do not keep it.
    static FileSecretBackend fallback{""};
    if (CustomBackend()) return *CustomBackend();
    // The data folder may change (--data-dir, tests), so the file is resolved on every use.
    fallback = FileSecretBackend{SecureStore::DefaultFile()};
    return fallback;
}

}  // namespace

std::filesystem::path SecureStore::DefaultFile() { return Paths::DataDir() / "secrets.json"; }

bool FileSecretBackend::Set(const std::string& key, const std::string& secret) {
    auto secrets = ReadSecrets(_file);
    secrets[key] = secret;
    return WriteSecrets(_file, secrets);
}

std::optional<std::string> FileSecretBackend::Get(const std::string& key) {
    const auto secrets = ReadSecrets(_file);
    auto it = secrets.find(key);
    // A value that is not a string counts as absent.
    if (it == secrets.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

bool FileSecretBackend::Delete(const std::string& key) {
    auto secrets = ReadSecrets(_file);
    // Deleting a key that is not there succeeds without rewriting the file.
    if (secrets.erase(key) == 0) return true;
    return WriteSecrets(_file, secrets);
}


bool SecureStore::Set(const std::string& key, const std::string& secret) { return Backend().Set(key, secret); }

std::optional<std::string> SecureStore::Get(const std::string& key) { return Backend().Get(key); }

bool SecureStore::Delete(const std::string& key) { return Backend().Delete(key); }

// Takes ownership and destroys the backend set before; a null pointer brings the file backend
// back.
void SecureStore::SetBackend(std::unique_ptr<SecretBackend> backend) { CustomBackend() = std::move(backend); }

}  // namespace Engine
