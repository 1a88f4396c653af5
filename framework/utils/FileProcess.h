#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace Pleko::Utils {

// The outcome of reading an enciphered file: the plain text, or why there is none. A missing file is told apart
// from a file that cannot be deciphered (wrong key, damaged or cut short), and both from an empty plain text.
struct DecodeResult {
    enum class Status { Ok, Missing, Failed };
    Status status = Status::Missing;
    std::string text;
    std::string error;

    bool Ok() const { return status == Status::Ok; }
};

// The file cipher of the template list: DES in CBC mode, the key's 8 bytes both key and initialisation vector,
// PKCS#7 padding. The key text is a setting; it is never logged.
class FileProcess {
public:
    // Enciphers `val` (as ASCII: every character outside it becomes '?') and makes it the whole content of `path`,
    // written atomically. False, with `error` set when given, for a key that is not 8 bytes or a failed write.
    static bool EncodeFileAsBinary(std::string_view val, const std::filesystem::path& path, std::string_view key,
                                   std::string* error = nullptr);

    // The plain text of `path`: Missing (with an empty text) when there is no such file, Failed when it cannot be
    // read or deciphered with `key`.
    static DecodeResult DecodeFileFromBinary(const std::filesystem::path& path, std::string_view key);

    // The byte form written by EncodeFileAsBinary, and its inverse; exposed for the known-answer check.
    static std::string Encrypt(std::string_view plain, std::string_view key);
    static DecodeResult Decrypt(std::string_view cipher, std::string_view key);

    // What EncodeFileAsBinary enciphers: one '?' per character outside ASCII, as many as its UTF-16 units.
    static std::string ToAscii(std::string_view text);
};

}  // namespace Pleko::Utils
