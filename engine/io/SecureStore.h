#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace Engine {

// Where secrets are kept. The desktop secret service is one such place; FileSecretBackend is the fallback.
class SecretBackend {
public:
    virtual ~SecretBackend() = default;
    virtual bool Set(const std::string& key, const std::string& secret) = 0;
    virtual std::optional<std::string> Get(const std::string& key) = 0;
    virtual bool Delete(const std::string& key) = 0;
};

// Secrets in one JSON file of the data folder (secrets.json), readable by the user alone (mode 0600), written
// atomically. Never the settings file.
class FileSecretBackend : public SecretBackend {
public:
    explicit FileSecretBackend(std::filesystem::path file) : _file(std::move(file)) {}
    bool Set(const std::string& key, const std::string& secret) override;
    std::optional<std::string> Get(const std::string& key) override;
    bool Delete(const std::string& key) override;

private:
    std::filesystem::path _file;
};

// Secret storage for credentials such as the stored password. Uses the backend set through SetBackend, else a
// FileSecretBackend on the current data folder.
class SecureStore {
public:
    static bool Set(const std::string& key, const std::string& secret);
    static std::optional<std::string> Get(const std::string& key);
    static bool Delete(const std::string& key);

    // Null restores the file backend.
    static void SetBackend(std::unique_ptr<SecretBackend> backend);
    static std::filesystem::path DefaultFile();
};

}  // namespace Engine
