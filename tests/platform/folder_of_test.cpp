// The folder part of a program's path, by each system's separators.
#include "quillan/platform.h"

#include <gtest/gtest.h>

#include <utility>

namespace quillan::platform {
namespace {

TEST(FolderOf, DropsTheFileNameAndKeepsOnlyARootsSeparator) {
#ifdef _WIN32
    const std::pair<const char*, const char*> cases[] = {
        {"C:\\Tools\\quillan.exe", "C:\\Tools"},
        {"C:\\My.Tools\\sub\\quillan.exe", "C:\\My.Tools\\sub"},
        {"C:\\quillan.exe", "C:\\"},
        {"C:quillan.exe", "C:"},
        {"\\quillan.exe", "\\"},
        {"\\\\server\\share\\quillan.exe", "\\\\server\\share"},
        {"C:\\Tools\\\\quillan.exe", "C:\\Tools\\\\"}, // after another "\": kept
        // 表 is 95 5C in code page 932; in UTF-8 none of its bytes is a separator.
        {"C:\\表\\表.exe", "C:\\表"},
        {"quillan.exe", ""},
    };
#else
    const std::pair<const char*, const char*> cases[] = {
        {"/opt/tools/quillan", "/opt/tools"},
        {"/quillan", "/"},
        {"/opt/表/quillan", "/opt/表"},
        {"quillan", ""},
    };
#endif
    for (const auto& [path, folder] : cases)
        EXPECT_EQ(FolderOf(path), folder) << path;
}

} // namespace
} // namespace quillan::platform
