// What the windows keep between runs, and where: the program's settings file, or a test's own
// file. A failure comes as quillan::Error in the window's words: "<path> に書き込めません
// (読み取り専用です)".
#pragma once

#include "quillan/settings.h"
#include "quillan/ui/message_table_form.h"

#include <string>

namespace quillan::ui {

// The profile the windows hold text against, as kept: "jis0208", "iso840", or a character
// list's file name with its characters (UTF-8), kept whole so that the list need not stay where
// it was chosen (and a page has no files to go back to).
struct KeptProfile {
    std::string name;
    std::string characters;

    friend bool operator==(const KeptProfile&, const KeptProfile&) = default;
};

// "Profile" and "ProfileCharacters" of section "Main": keys the window's three leave alone.
// Missing keys give the default, jis0208.
KeptProfile ReadKeptProfile(const IniFile& ini);
void WriteKeptProfile(IniFile& ini, const KeptProfile& profile);

// What the message table window keeps and reads: its limit, and the profile the main window
// keeps, which its messages are held against.
class MessageLimitStore {
public:
    virtual ~MessageLimitStore() = default;
    // All throw quillan::Error when the store cannot be read or written.
    virtual MessageLimit Read() = 0;
    virtual void Write(const MessageLimit& limit) = 0;
    virtual KeptProfile ReadProfile() = 0;
};

// The main window's position, clipboard choice and profile, and the message table's limit.
class SettingsStore : public MessageLimitStore {
public:
    virtual WindowSettings ReadWindow() = 0;
    // All three keys in one replacement of the file.
    virtual void WriteWindow(const WindowSettings& settings) = 0;
    // Throws quillan::Error when the store cannot be written.
    virtual void WriteProfile(const KeptProfile& profile) = 0;
};

// The settings file: read from `readPath`, written to `writePath` (see SettingsReadPath).
class SettingsFileStore final : public SettingsStore {
public:
    SettingsFileStore(std::string readPath, std::string writePath);

    WindowSettings ReadWindow() override;
    void WriteWindow(const WindowSettings& settings) override;
    MessageLimit Read() override;
    void Write(const MessageLimit& limit) override;
    KeptProfile ReadProfile() override;
    void WriteProfile(const KeptProfile& profile) override;

private:
    std::string readPath_;
    std::string writePath_;
};

// The running program's settings file (CurrentSettingsReadPath, CurrentSettingsPath).
SettingsStore& ProgramSettings();

// What the window says of a settings file it could not read or write.
std::string SettingsProblemText(const SettingsFileError& error);

} // namespace quillan::ui
