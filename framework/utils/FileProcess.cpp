/*
 * Keeps text in a DES-CBC enciphered file and reads it back. Writing reduces the text to ASCII,
 * pads and enciphers it, then hands it to the atomic writer. Reading deciphers the content and
 * checks size, padding and ASCII range in turn, so a wrong key or damaged content usually ends as
 * Failed with a reason. The ASCII reduction is one way: replaced characters do not come back.
 */
#include "framework/utils/FileProcess.h"

#include "engine/io/AtomicFile.h"

#include <algorithm>
#include <nettle/cbc.h>
#include <nettle/des.h>

namespace Pleko::Utils {

namespace {

// Also the required key length, since a DES key and a DES block are both 8 bytes.
constexpr std::size_t kBlock = DES_BLOCK_SIZE;

const std::uint8_t* Bytes(std::string_view s) { return reinterpret_cast<const std::uint8_t*>(s.data()); }
std::uint8_t* Bytes(std::string& s) { return reinterpret_cast<std::uint8_t*>(s.data()); }

// Nettle ignores the parity bits, which the 8-character key texts do not respect; the key also serves as the IV,
// so it is used exactly as given.
void SetKey(des_ctx& ctx, std::string_view key) { des_set_key(&ctx, Bytes(key)); }

DecodeResult Failure(std::string error) {
    DecodeResult r;
    r.status = DecodeResult::Status::Failed;
    r.error = std::move(error);
    return r;
}

}  // namespace

std::string FileProcess::ToAscii(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            out += static_cast<char>(c);
            ++i;
            continue;
        }
        // The lead byte gives the UTF-8 length; a stray continuation byte counts as 1. Four-byte
        // characters need a surrogate pair in UTF-16, hence two marks.
        std::size_t length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        out += length == 4 ? "??" : "?";
        i += std::min(length, text.size() - i);
    }
    return out;
}

std::string FileProcess::Encrypt(std::string_view plain, std::string_view key) {
    if (key.size() != kBlock) return {};
    // Between 1 and 8 bytes are added: 13 bytes get three of value 3, and 16 get a full block of
    // value 8, so the last byte tells how much to strip.
    const std::size_t pad = kBlock - plain.size() % kBlock;
    std::string padded(plain);
    padded.append(pad, static_cast<char>(pad));
    std::string cipher(padded.size(), '\0');
    des_ctx ctx;
    SetKey(ctx, key);
    std::uint8_t iv[kBlock];
    // CBC overwrites the IV buffer as it runs, so it works on a copy of the key.
    std::copy_n(Bytes(key), kBlock, iv);
    cbc_encrypt(&ctx, reinterpret_cast<nettle_cipher_func*>(&des_encrypt), kBlock, iv, padded.size(), Bytes(cipher),
                Bytes(padded));
    return cipher;
}

DecodeResult FileProcess::Decrypt(std::string_view cipher, std::string_view key) {
    if (key.size() != kBlock) return Failure("the key is not 8 bytes long");
    // Encrypt adds at least one byte of padding, so even an empty text fills a block; the check
    // also keeps plain.back() valid below.
    if (cipher.empty() || cipher.size() % kBlock != 0)
        return Failure("the content is not a whole number of cipher blocks");
    std::string plain(cipher.size(), '\0');
    des_ctx ctx;
    SetKey(ctx, key);
    std::uint8_t iv[kBlock];
    std::copy_n(Bytes(key), kBlock, iv);
    cbc_decrypt(&ctx, reinterpret_cast<nettle_cipher_func*>(&des_decrypt), kBlock, iv, cipher.size(), Bytes(plain),
                Bytes(cipher));
    const auto pad = static_cast<unsigned char>(plain.back());
    if (pad < 1 || pad > kBlock ||
        !std::all_of(plain.end() - pad, plain.end(), [pad](char c) { return static_cast<unsigned char>(c) == pad; }))
        return Failure("bad padding (wrong key or damaged file)");
    plain.resize(plain.size() - pad);
    // Only ASCII is ever enciphered, so anything else means a wrong key whose padding happened to look right.
    if (std::any_of(plain.begin(), plain.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; }))
        return Failure("the plain text is not ASCII (wrong key or damaged file)");
    DecodeResult r;
    r.status = DecodeResult::Status::Ok;
    r.text = std::move(plain);
    return r;
}

bool FileProcess::EncodeFileAsBinary(std::string_view val, const std::filesystem::path& path, std::string_view key,
                                     std::string* error) {
    // Encrypt answers a bad key with an empty string, which would otherwise be written out as an
    // empty file.
    if (key.size() != kBlock) {
        if (error) *error = "the key is not 8 bytes long";
        return false;
    }
    return Engine::WriteFileAtomically(path, Encrypt(ToAscii(val), key), 0600, error);
}

DecodeResult FileProcess::DecodeFileFromBinary(const std::filesystem::path& path, std::string_view key) {
    std::error_code ec;
    // A default DecodeResult has the status Missing.
    if (!std::filesystem::exists(path, ec)) return {};
    std::string content;
    if (!Engine::ReadWholeFile(path, content)) return Failure("cannot read " + path.string());
    auto result = Decrypt(content, key);
    if (!result.Ok()) result.error = path.string() + ": " + result.error;
    return result;
}

}  // namespace Pleko::Utils
