#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/assets/content.h"
#include "engine/assets/data_asset.h"

namespace test {

/// A content folder of its own for one test: files written into it are
/// found by path, and every loaded asset is dropped afterwards.
class ContentFolder : public ::testing::Test {
protected:
    void SetUp() override {
        root =
            std::filesystem::temp_directory_path() / ("bracken-content-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
        eng::Content::SetRoots(root, root / "baked");
    }
    void TearDown() override {
        eng::Assets::UnloadAll();
        std::filesystem::remove_all(root);
    }

    /// content/<path>.json
    void Write(std::string_view path, std::string_view json) {
        auto file = root / (std::string(path) + ".json");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << json;
    }

    std::filesystem::path root;
};

}  // namespace test
