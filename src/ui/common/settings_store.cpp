/*
 * Reads and writes the window settings, the message limit and the kept profile in settings files,
 * and turns file failures into messages for the user. Each operation opens its own IniFile inside
 * Worded, so a failure to open is worded like a failure to read or write. ProgramSettingsStore
 * forwards each call to a SettingsFileStore made for the current paths.
 */
#include "quillan/ui/settings_store.h"

#include "quillan/error.h"
#include "quillan/ui/texts.h"

#include <optional>
#include <utility>

namespace quillan::ui {

namespace {

constexpr std::string_view kProfileKey = "Profile";
constexpr std::string_view kProfileCharactersKey = "ProfileCharacters";
constexpr std::string_view kDefaultProfileName = "jis0208";

std::string_view ProblemText(platform::FileProblem problem) {
    using platform::FileProblem;
    switch (problem) {
    case FileProblem::Folder:
        return text::kFileIsFolder;
    case FileProblem::Link:
        return text::kFileIsLink;
    case FileProblem::NotRegular:
        return text::kFileNotRegular;
    case FileProblem::TooLarge:
        return text::kFileTooLarge;
    case FileProblem::NoAccess:
        return text::kFileNoAccess;
    case FileProblem::InUse:
        return text::kFileInUse;
    case FileProblem::ReadOnly:
        return text::kFileReadOnly;
    case FileProblem::Other:
        break;
    }
    // Other adds no reason, so the message ends after the words for the failed action.
    return {};
}

// Runs `work` on the settings file; a failure goes up in the window's words.
template <typename Work> auto Worded(Work&& work) {
    // Only SettingsFileError is reworded; other exceptions pass through unchanged. The deduced
    // return type also serves work that returns nothing.
    try {
        return work();
    } catch (const SettingsFileError& error) {
        throw Error(SettingsProblemText(error));
    }
}

} // namespace

// The message is the path, a space, what could not be done and then the reason.
std::string SettingsProblemText(const SettingsFileError& error) {
    std::string text = error.path();
    text += ' ';
    text +=
        error.action() == SettingsFileError::Action::Read ? text::kCannotRead : text::kCannotWrite;
    text += ProblemText(error.problem());
    return text;
}

SettingsFileStore::SettingsFileStore(std::string readPath, std::string writePath)
    : readPath_(std::move(readPath)), writePath_(std::move(writePath)) {}

// Reads at the read path while WriteWindow stores at the write path, so where the two differ a
// stored value shows up here only once the read path leads to the written file.
WindowSettings SettingsFileStore::ReadWindow() {
    return Worded([&] { return ReadWindowSettings(IniFile(readPath_)); });
}

void SettingsFileStore::WriteWindow(const WindowSettings& settings) {
    Worded([&] {
        IniFile ini(writePath_);
        WriteWindowSettings(ini, settings);
    });
}

// Unlike the window settings and the profile, the limit is read from the write path, the same file
// that Write changes.
MessageLimit SettingsFileStore::Read() {
    return Worded([&] { return ReadMessageLimit(IniFile(writePath_)); });
}

void SettingsFileStore::Write(const MessageLimit& limit) {
    Worded([&] {
        IniFile ini(writePath_);
        WriteMessageLimit(ini, limit);
    });
}

// A missing or empty name becomes the default one. The characters are read independently of it, so
// a list that has lost its name is still a list, under the default name.
KeptProfile ReadKeptProfile(const IniFile& ini) {
    KeptProfile kept{std::string(kDefaultProfileName), {}};
    if (std::optional<std::string> name = ini.ReadString(kSettingsSection, kProfileKey))
        if (!name->empty()) kept.name = std::move(*name);
    kept.characters = ini.ReadString(kSettingsSection, kProfileCharactersKey).value_or("");
    return kept;
}

// The characters only where there is a list: choosing a built-in profile empties them.
void WriteKeptProfile(IniFile& ini, const KeptProfile& profile) {
    // Both keys go in one call. Characters left over from an earlier list would make
    // ProfileFromKept build a list under the name of a built-in profile.
    ini.WriteStrings(kSettingsSection,
                     {{kProfileKey, profile.name}, {kProfileCharactersKey, profile.characters}});
}

KeptProfile SettingsFileStore::ReadProfile() {
    // Where the window's keys are read from: an administrator's preset may name a profile.
    return Worded([&] { return ReadKeptProfile(IniFile(readPath_)); });
}

void SettingsFileStore::WriteProfile(const KeptProfile& profile) {
    Worded([&] {
        IniFile ini(writePath_);
        WriteKeptProfile(ini, profile);
    });
}

// The paths are asked for on each use: a test, or a page, may set them up after start.
class ProgramSettingsStore final : public SettingsStore {
public:
    WindowSettings ReadWindow() override { return File().ReadWindow(); }
    void WriteWindow(const WindowSettings& settings) override { File().WriteWindow(settings); }
    MessageLimit Read() override { return File().Read(); }
    void Write(const MessageLimit& limit) override { File().Write(limit); }
    KeptProfile ReadProfile() override { return File().ReadProfile(); }
    void WriteProfile(const KeptProfile& profile) override { File().WriteProfile(profile); }

private:
    // The returned store is a temporary that lives until the end of the forwarded call, so nothing
    // may keep a reference into it.
    static SettingsFileStore File() {
        return SettingsFileStore(CurrentSettingsReadPath(), CurrentSettingsPath());
    }
};

SettingsStore& ProgramSettings() {
    // Built on the first call and shared by all callers; it holds no state of its own, so there is
    // nothing to refresh when the paths change.
    static ProgramSettingsStore store;
    return store;
}

} // namespace quillan::ui
