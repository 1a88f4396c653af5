/*
 * Points the engine's global data folder and settings at a temporary folder, so a derived fixture
 * that overrides SetUp or TearDown has to call the base version too.
 */
#pragma once

#include "engine/io/Paths.h"
#include "engine/io/PlayerPrefs.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

// Each test gets a fresh data folder, removed afterwards.
class TempDataDir : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "quembry-io-XXXXXX").string();
        // mkdtemp writes the final name over the X characters, so it needs the string's own
        // buffer.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        Engine::Paths::SetDataDir(dir);
        Engine::PlayerPrefs::Reload();
    }
    void TearDown() override {
        Engine::Paths::SetDataDir({});
        Engine::PlayerPrefs::Reload();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::filesystem::path dir;
};
