/*
 * Makes a uniquely named folder when constructed and deletes it with its contents when destroyed.
 */
#include "temp_dir.h"

#include <filesystem>
#include <random>
#include <stdexcept>

namespace quillan::test_support {

TempDir::TempDir(const std::string& prefix) {
    // A new folder of a random name, as mkdtemp makes one, on every system.
    const std::filesystem::path base = std::filesystem::temp_directory_path();
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::filesystem::path candidate =
            base / (prefix + "-" + std::to_string(random() % 100000000));
        std::error_code error;
        // An existing folder gives false here without an error, so a name already taken leads to
        // another try, up to 100 in all.
        if (std::filesystem::create_directory(candidate, error)) {
            std::filesystem::permissions(candidate, std::filesystem::perms::owner_all, error);
            path_ = candidate.string();
            return;
        }
    }
    throw std::runtime_error("cannot make a temporary folder in " + base.string());
}

TempDir::~TempDir() {
    // A destructor must not throw, so a failed removal is ignored.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

} // namespace quillan::test_support
