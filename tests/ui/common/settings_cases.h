// Cases of the settings file that every front end must show the same: which stored values give
// which place and clipboard choice, and what a window says of a file it cannot read or write.
// The shared tests run them on a fake window, each front end's tests through its own window and
// the settings file it finds.
#pragma once

#include "quillan/ui/geometry.h"
#include "quillan/ui/main_form.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace quillan::ui::cases {

// A settings file and what the window opens with: a place inside the screen, so that no front
// end moves it, and the choice it ticks.
struct StoredSettings {
    const char* name;
    const char* file; // nullptr: no file
    WindowPoint position;
    std::int32_t flg;
    std::optional<Choice> ticked;
};
inline constexpr StoredSettings kStoredSettings[] = {
    {"no file", nullptr, {10, 10}, 0, Choice::RadioButton4},
    {"Top missing", "[Main]\nLeft=300\n", {300, 10}, 0, Choice::RadioButton4},
    {"hex after $", "[Main]\nLeft=$1E\nTop=$1E\nFlg=3\n", {30, 30}, 3, Choice::RadioButton3},
    {"hex after 0x, Flg not a number",
     "[Main]\nLeft=0x1E\nFlg=abc\n",
     {30, 10},
     0,
     Choice::RadioButton4},
    {"Windows file, both hex forms",
     "[Main]\r\nLeft=0x1E\r\nTop=$1E\r\nFlg=abc\r\n",
     {30, 30},
     0,
     Choice::RadioButton4},
    {"Flg not a number", "[Main]\nFlg=abc\n", {10, 10}, 0, Choice::RadioButton4},
    {"Flg empty", "[Main]\nFlg=\n", {10, 10}, 0, Choice::RadioButton4},
    {"Flg outside 0-3", "[Main]\nFlg=7\n", {10, 10}, 7, std::nullopt},
    {"Flg negative", "[Main]\nLeft=120\nTop=40\nFlg=-1\n", {120, 40}, -1, std::nullopt},
    {"Windows file", "[Main]\r\nTop=20\r\nLeft=40\r\nFlg=1\r\n", {40, 20}, 1, Choice::RadioButton1},
};

// A settings file the window cannot use: what it says, after the file's path, as it opens
// (empty: nothing) and as it closes; the window still closes, and the file stays as it was.
enum class SettingsTrouble {
    ReadOnly, // `file` written, then made read-only
    Folder,   // a folder where the file should be
};
struct SettingsProblem {
    const char* name;
    SettingsTrouble trouble;
    const char* file;
    std::string_view saidAtOpen;
    std::string_view saidAtClose;
    WindowPoint position; // what the window opens with
    std::int32_t flg;
};
inline constexpr SettingsProblem kSettingsProblems[] = {
    {"read-only",
     SettingsTrouble::ReadOnly,
     "[Main]\r\nLeft=50\r\nTop=60\r\nFlg=2\r\n",
     "",
     " に書き込めません (読み取り専用です)",
     {50, 60},
     2},
    {"a folder in its place",
     SettingsTrouble::Folder,
     nullptr,
     " を読み込めません (同じ名前のフォルダーがあります)",
     " に書き込めません (同じ名前のフォルダーがあります)",
     {10, 10},
     0},
};

} // namespace quillan::ui::cases
