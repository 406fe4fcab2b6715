// What a window says of a settings file it cannot read or write: the path, the action, and the
// reason the system gave, in the window's words.
#include "quillan/error.h"
#include "quillan/ui/settings_store.h"

#include "temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace quillan::ui {
namespace {

TEST(SettingsStore, SaysWhichFileFailedHowAndWhy) {
    using platform::FileProblem;
    using Action = SettingsFileError::Action;
    const struct {
        Action action;
        FileProblem problem;
        const char* said;
    } cases[] = {
        {Action::Read, FileProblem::Folder,
         "/u/q.INI を読み込めません (同じ名前のフォルダーがあります)"},
        {Action::Write, FileProblem::Link,
         "/u/q.INI に書き込めません (リンクです。リンク先は読み書きしません)"},
        {Action::Read, FileProblem::NotRegular,
         "/u/q.INI を読み込めません (通常のファイルではありません)"},
        {Action::Read, FileProblem::TooLarge, "/u/q.INI を読み込めません (ファイルが大きすぎます)"},
        {Action::Write, FileProblem::NoAccess,
         "/u/q.INI に書き込めません (アクセス権がありません)"},
        {Action::Write, FileProblem::InUse,
         "/u/q.INI に書き込めません (ほかのプログラムが使用中です)"},
        {Action::Write, FileProblem::ReadOnly, "/u/q.INI に書き込めません (読み取り専用です)"},
        {Action::Write, FileProblem::Other, "/u/q.INI に書き込めません"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SettingsProblemText(SettingsFileError(c.action, "/u/q.INI", c.problem)), c.said);

    // Through the store: a folder where the file should be, read and written.
    const test_support::TempDir dir("quillan-settings-store");
    const std::string path = dir.path() + "/q.INI";
    std::filesystem::create_directory(path);
    SettingsFileStore store(path, path);
    const auto said = [](const auto& work) {
        try {
            work();
        } catch (const Error& error) {
            return std::string(error.what());
        }
        return std::string();
    };
    EXPECT_EQ(said([&] { store.ReadWindow(); }),
              path + " を読み込めません (同じ名前のフォルダーがあります)");
    EXPECT_EQ(said([&] { store.Write({10u}); }),
              path + " に書き込めません (同じ名前のフォルダーがあります)");
}

} // namespace
} // namespace quillan::ui
