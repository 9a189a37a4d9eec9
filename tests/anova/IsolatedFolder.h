#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace kolpex::test {

// Moves the test into a folder of its own for its duration: the analysis writes its working file
// in the current folder, and ctest may run several tests of this program side by side.
class IsolatedFolder {
public:
    IsolatedFolder() : previous_(std::filesystem::current_path()) {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "." + info->name();
        for (char& c : name)
            if (c == '/')
                c = '_';
        dir_ = previous_ / ("work-" + name);
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        std::filesystem::current_path(dir_);
    }
    ~IsolatedFolder() {
        std::error_code ignored;
        std::filesystem::current_path(previous_, ignored);
        std::filesystem::remove_all(dir_, ignored);
    }
    IsolatedFolder(const IsolatedFolder&) = delete;
    IsolatedFolder& operator=(const IsolatedFolder&) = delete;

    const std::filesystem::path& path() const { return dir_; }

private:
    std::filesystem::path previous_;
    std::filesystem::path dir_;
};

// A test that runs in its own folder.
class InOwnFolder : public ::testing::Test {
protected:
    IsolatedFolder folder_;
};

} // namespace kolpex::test
