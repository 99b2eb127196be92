#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace testsupport {

// A fresh folder of its own under the system's temp folder, removed with everything in it at the end of
// the test. The name is made unique by mkdtemp (tag, then six random characters), so two tests, two runs
// of the suite or two builds at once never share one; a folder that cannot be made fails the test with
// its name.
class TempDir {
public:
    explicit TempDir(const std::string& tag = current_test_name()) {
        std::string name = "br-";
        for (char c : tag) name += (std::isalnum(static_cast<unsigned char>(c)) || c == '-') ? c : '_';
        const std::string pattern = (std::filesystem::temp_directory_path() / (name + "-XXXXXX")).string();
        std::vector<char> buf(pattern.begin(), pattern.end());
        buf.push_back('\0');
        if (!::mkdtemp(buf.data()))
            throw std::runtime_error("cannot make the temp folder " + pattern + ": " + std::strerror(errno));
        path = buf.data();
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // The path of name inside the folder.
    std::string file(const std::string& name) const { return (path / name).string(); }
    // Writes text to name inside the folder; a file that cannot be written fails the test with its name.
    void write(const std::string& name, const std::string& text) const {
        std::ofstream out(file(name), std::ios::binary);
        out << text;
        if (!out.flush()) throw std::runtime_error("cannot write the test file " + file(name));
    }

    // The running test's name, suite first ("Suite.Case"), for a folder's tag.
    static std::string current_test_name() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        return info ? std::string(info->test_suite_name()) + "." + info->name() : "test";
    }

    std::filesystem::path path;
};

}  // namespace testsupport
