// The single-instance guard: its name, and one owner per name.
#include "instance_mutex.h"

#include <gtest/gtest.h>

#include <string>

namespace quillan::win32 {
namespace {

TEST(GuardName, IsTheFileNameAsTheSystemReportsIt) {
    const std::pair<const wchar_t*, const wchar_t*> cases[] = {
        {L"C:\\Tools\\Quillan.exe", L"Quillan.exe"},
        {L"C:\\Tools\\QUILLAN.EXE", L"QUILLAN.EXE"}, // the case as reported: another guard
        {L"C:quillan.exe", L"quillan.exe"},
        {L"\\\\?\\C:\\My.Tools\\conv", L"conv"},
        {L"\\\\server\\share\\conv.old.exe", L"conv.old.exe"},
        {L"quillan.exe", L"quillan.exe"},
        {L"C:\\Tools\\", L""},
    };
    for (const auto& [path, name] : cases) {
        EXPECT_EQ(GuardName(path), name) << path;
    }
}

// A name of this test run alone, so that runs side by side do not meet.
std::wstring UniqueName(const wchar_t* stem) {
    return std::wstring(stem) + L"-" + std::to_wstring(GetCurrentProcessId()) + L".exe";
}

TEST(InstanceMutex, TheSecondHolderOfANameSeesTheFirst) {
    const std::wstring name = UniqueName(L"quillan-guard-test");
    const InstanceMutex first(name);
    EXPECT_FALSE(first.AnotherCopyRuns());
    const InstanceMutex second(name);
    EXPECT_TRUE(second.AnotherCopyRuns());
    const InstanceMutex otherName(UniqueName(L"quillan-guard-test-other"));
    EXPECT_FALSE(otherName.AnotherCopyRuns());
}

TEST(InstanceMutex, TheNameOutlivesTheOwnerUntilTheProcessEnds) {
    // A copy started while the first is ending still finds the name and leaves.
    const std::wstring name = UniqueName(L"quillan-guard-test-ending");
    { const InstanceMutex first(name); }
    EXPECT_TRUE(InstanceMutex(name).AnotherCopyRuns());
}

TEST(InstanceMutex, AnEmptyNameGuardsNothing) {
    EXPECT_FALSE(InstanceMutex(L"").AnotherCopyRuns());
    EXPECT_FALSE(InstanceMutex(L"").AnotherCopyRuns());
}

} // namespace
} // namespace quillan::win32
