// What the windows keep between runs, and where: the program's settings file, or a test's own
// file. A failure comes as quillan::Error in the window's words: "<path> に書き込めません
// (読み取り専用です)".
#pragma once

#include "quillan/settings.h"
#include "quillan/ui/message_table_form.h"

#include <string>

namespace quillan::ui {

// The message table's limit.
class MessageLimitStore {
public:
    virtual ~MessageLimitStore() = default;
    // Both throw quillan::Error when the store cannot be read or written.
    virtual MessageLimit Read() = 0;
    virtual void Write(const MessageLimit& limit) = 0;
};

// The main window's position and clipboard choice, and the message table's limit.
class SettingsStore : public MessageLimitStore {
public:
    virtual WindowSettings ReadWindow() = 0;
    // All three keys in one replacement of the file.
    virtual void WriteWindow(const WindowSettings& settings) = 0;
};

// The settings file: read from `readPath`, written to `writePath` (see SettingsReadPath).
class SettingsFileStore final : public SettingsStore {
public:
    SettingsFileStore(std::string readPath, std::string writePath);

    WindowSettings ReadWindow() override;
    void WriteWindow(const WindowSettings& settings) override;
    MessageLimit Read() override;
    void Write(const MessageLimit& limit) override;

private:
    std::string readPath_;
    std::string writePath_;
};

// The running program's settings file (CurrentSettingsReadPath, CurrentSettingsPath).
SettingsStore& ProgramSettings();

// What the window says of a settings file it could not read or write.
std::string SettingsProblemText(const SettingsFileError& error);

} // namespace quillan::ui
