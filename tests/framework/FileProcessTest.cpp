/*
 * Runs text through FileProcess both ways: encrypted in memory, written as a binary file, read
 * back and decrypted. Each test gets its own temporary folder, and the target file sits in a
 * subfolder that SetUp does not create, so the first write has to make it. Decoding is held to
 * three outcomes: Ok, Missing when there is no file, and Failed with an error text.
 */
#include "framework/utils/FileProcess.h"

#include "engine/io/AtomicFile.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>

using Pleko::Utils::DecodeResult;
using Pleko::Utils::FileProcess;

namespace {

constexpr const char* kKey = "BeLtRoNa";

std::string Hex(const std::string& bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    // Unsigned matters: as a signed char, a byte such as 0xb9 would be negative and c >> 4 would
    // index before the digit table. As 185 it gives digits[11] and digits[9], so "b9".
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

class FileProcessTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the X characters in place, so the buffer must be writable, and pattern
        // holds the real folder name afterwards.
        std::string pattern = (std::filesystem::temp_directory_path() / "quembry-fp-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        file = dir / "FMT" / "fmtList.bin";
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::filesystem::path dir;
    std::filesystem::path file;
};

TEST_F(FileProcessTest, KnownAnswer) {
    EXPECT_EQ(Hex(FileProcess::Encrypt("hello world", kKey)), "05b96f3ec64a3620e853f8742c403aa0");
    ASSERT_TRUE(FileProcess::EncodeFileAsBinary("hello world", file, kKey));
    std::string bytes;
    ASSERT_TRUE(Engine::ReadWholeFile(file, bytes));
    EXPECT_EQ(Hex(bytes), "05b96f3ec64a3620e853f8742c403aa0");
    const auto back = FileProcess::DecodeFileFromBinary(file, kKey);
    ASSERT_TRUE(back.Ok()) << back.error;
    EXPECT_EQ(back.text, "hello world");
}

TEST_F(FileProcessTest, PaddingIsAlwaysAddedAndRoundTrips) {
    for (std::size_t n : {0u, 1u, 7u, 8u, 9u, 16u, 1000u}) {
        const std::string plain(n, 'q');
        const auto cipher = FileProcess::Encrypt(plain, kKey);
        // A whole block is added when the length already divides by 8: 7 bytes give 8, 8 give 16,
        // and 0 still give 8.
        EXPECT_EQ(cipher.size(), (n / 8 + 1) * 8) << n;
        const auto back = FileProcess::Decrypt(cipher, kKey);
        ASSERT_TRUE(back.Ok()) << n << ": " << back.error;
        EXPECT_EQ(back.text, plain);
    }
}

TEST_F(FileProcessTest, ShortTextOverLongerFileDecodesToTheShortText) {
    ASSERT_TRUE(FileProcess::EncodeFileAsBinary(std::string(5000, 'L'), file, kKey));
    ASSERT_TRUE(FileProcess::EncodeFileAsBinary("{\"Optikler\":[]}", file, kKey));
    EXPECT_EQ(std::filesystem::file_size(file), 16u);
    const auto back = FileProcess::DecodeFileFromBinary(file, kKey);
    ASSERT_TRUE(back.Ok()) << back.error;
    EXPECT_EQ(back.text, "{\"Optikler\":[]}");
}

TEST_F(FileProcessTest, NonAsciiBecomesQuestionMarks) {
    // One mark per UTF-16 unit, not per byte: ı takes two bytes but gives one mark, while the
    // emoji is a surrogate pair and gives two.
    EXPECT_EQ(FileProcess::ToAscii("Sınav ü 😀"), "S?nav ? ??");
    ASSERT_TRUE(FileProcess::EncodeFileAsBinary("Adı", file, kKey));
    EXPECT_EQ(FileProcess::DecodeFileFromBinary(file, kKey).text, "Ad?");
}

TEST_F(FileProcessTest, MissingFileIsToldApartFromFailures) {
    const auto missing = FileProcess::DecodeFileFromBinary(dir / "none.bin", kKey);
    EXPECT_EQ(missing.status, DecodeResult::Status::Missing);
    EXPECT_TRUE(missing.text.empty());

    // This write also creates the FMT folder, which the plain ofstream below needs because it
    // makes no directories.
    ASSERT_TRUE(FileProcess::EncodeFileAsBinary("", file, kKey));
    const auto empty = FileProcess::DecodeFileFromBinary(file, kKey);
    EXPECT_TRUE(empty.Ok());
    EXPECT_TRUE(empty.text.empty());

    struct Case { const char* name; std::string content; std::string key; };
    const std::string good = FileProcess::Encrypt("{\"UstKurumKodu\":\"001\",\"Optikler\":[]}", kKey);
    // The good content is 36 bytes padded to 40. Cutting 3 leaves 37, not a whole number of
    // blocks; cutting 8 leaves 32, which is one, but its last block ends in text instead of
    // padding.
    const Case cases[] = {
        {"wrong key", good, "WrongKey"},
        {"empty file", "", kKey},
        {"cut short", good.substr(0, good.size() - 3), kKey},
        {"last block lost", good.substr(0, good.size() - 8), kKey},
        {"short key", good, "short"},
    };
    for (const auto& c : cases) {
        { std::ofstream(file, std::ios::binary | std::ios::trunc) << c.content; }
        const auto r = FileProcess::DecodeFileFromBinary(file, c.key);
        EXPECT_EQ(r.status, DecodeResult::Status::Failed) << c.name;
        EXPECT_NE(r.error.find("fmtList.bin"), std::string::npos) << c.name << ": " << r.error;
    }
}

TEST_F(FileProcessTest, BadKeyWritesNothing) {
    std::string error;
    EXPECT_FALSE(FileProcess::EncodeFileAsBinary("x", file, "toolongkey", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(std::filesystem::exists(file));
}

}  // namespace
