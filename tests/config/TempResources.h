/*
 * Gives a test its own resource directory and collects log messages, by pointing the global
 * resource path and logger at the fixture in SetUp and undoing both in TearDown.
 */
#pragma once

#include "engine/io/Paths.h"
#include "framework/utils/AppLogger.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

// A fresh resource folder per test, and the log lines the test caused.
class TempResources : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "quembry-cfg-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so pattern holds the real path only after
        // this call.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        Engine::Paths::SetResourcesDir(dir);
        Pleko::Utils::AppLogger::SetEnabled(true);
        Pleko::Utils::AppLogger::SetSink([this](Pleko::Utils::LogLevel, const std::string& l) { log.push_back(l); });
    }
    void TearDown() override {
        // The sink captures this fixture, so it must be gone before the fixture is destroyed.
        Pleko::Utils::AppLogger::SetSink({});
        Pleko::Utils::AppLogger::SetEnabled(false);
        Engine::Paths::SetResourcesDir({});
        std::filesystem::remove_all(dir);
    }
    void Write(const std::string& name, const std::string& text) {
        const auto file = dir / name;
        std::filesystem::create_directories(file.parent_path());
        // The temporary stream closes at the end of the statement, so the text is on disk when
        // Write returns.
        std::ofstream(file) << text;
    }
    std::filesystem::path dir;
    std::vector<std::string> log;
};
