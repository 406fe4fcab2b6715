// A fresh folder in the system's temporary folder for one test, removed with everything in it afterwards.
#pragma once

#include <string>

namespace quillan::test_support {

class TempDir {
public:
    explicit TempDir(const std::string& prefix = "quillan-test");
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }

private:
    std::string path_;
};

} // namespace quillan::test_support
