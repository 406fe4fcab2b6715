// The open and save dialogs' filter is read up to a double NUL: every pair must reach the dialog.
#include "message_table_window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quillan::win32 {
namespace {

TEST(TableFileFilter, OffersTablesAndAllFilesToTheDialog) {
    const std::wstring filter = TableFileFilter();
    // Read as the dialog reads it: strings ended by NUL until an empty one.
    std::vector<std::wstring> parts;
    for (const wchar_t* p = filter.c_str(); *p; p += wcslen(p) + 1)
        parts.emplace_back(p);
    EXPECT_EQ(parts,
              (std::vector<std::wstring>{L"テキスト (*.txt;*.csv;*.tsv)", L"*.txt;*.csv;*.tsv",
                                         L"すべてのファイル (*.*)", L"*.*"}));
}

} // namespace
} // namespace quillan::win32
