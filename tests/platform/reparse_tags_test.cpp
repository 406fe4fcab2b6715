// Which reparse points the settings file may be: those that send the name elsewhere are refused,
// the file system filters' own (cloud placeholders of a synced Desktop) are the file itself.
#include "reparse_tags_win32.h"

#include <gtest/gtest.h>

namespace quillan::platform {
namespace {

TEST(ReparseTags, OnlyTagsThatRedirectTheNameAreRefused) {
    struct Case {
        const char* name;
        DWORD tag;
        bool redirects;
    };
    const Case cases[] = {
        {"symbolic link", 0xA000000C, true},
        {"junction (mount point)", 0xA0000003, true},
        {"WSL symbolic link", 0xA000001D, true},
        {"OneDrive placeholder (cloud)", 0x9000001A, false},
        {"cloud, another provider", 0x9000601A, false},
        {"deduplicated file", 0x80000013, false},
        {"app execution alias", 0x8000001B, false},
        {"WOF compressed file", 0x80000017, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReparseTagRedirectsName(c.tag), c.redirects) << c.name;
}

} // namespace
} // namespace quillan::platform
