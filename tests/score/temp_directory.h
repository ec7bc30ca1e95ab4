// temp_directory.h - a directory of its own for one test, removed afterwards, with whole-file reads and writes.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace somatrix {

// Gives each test a fresh directory under /tmp and deletes it with its contents afterwards. Path
// is of use only once SetUp has made the directory, whose name it puts before the file's; reads
// and writes are binary, so line ends come back unchanged.
class TempDirectoryTest : public testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/somatrix_score_test.XXXXXX";
        // mkdtemp overwrites the X's in place, so pattern must be a writable array.
        ASSERT_NE(mkdtemp(pattern), nullptr);
        directory_ = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(directory_); }

    std::string Path(const char* name) const { return directory_ + "/" + name; }

    static void WriteFile(const std::string& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    static std::string ReadFile(const std::string& path) { return ReadFileText(path); }

public:
    static std::string ReadFileText(const std::string& path) {
        std::ifstream file(path, std::ios::binary);
        std::ostringstream bytes;
        bytes << file.rdbuf();
        return bytes.str();
    }

private:
    std::string directory_;
};

}  // namespace somatrix
