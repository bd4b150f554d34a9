// A private folder per test for dBase fixture files, removed afterwards.
#pragma once

#include "support/DbfWriter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace vg {

// Base for tests that need real files: the folder exists from SetUp to TearDown. A derived class
// with its own SetUp must call this one first.
class DbfFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id and the test's name go into the folder name, so test processes running
        // side by side do not share files.
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder_ = std::filesystem::temp_directory_path() /
                  ("vg_dbase_" + std::to_string(::getpid()) + "_" + info->test_suite_name() + "_" +
                   info->name());
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::filesystem::path Write(const std::string& name, const std::string& bytes) const
    {
        const auto path = folder_ / name;
        // The temporary stream is closed at the end of this statement, so the bytes are on file
        // before the path is returned.
        std::ofstream(path, std::ios::binary)
            .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return path;
    }
    std::filesystem::path Write(const std::string& name, const DbfWriter& writer) const
    {
        return Write(name, writer.Bytes());
    }

    std::filesystem::path folder_;
};

} // namespace vg
