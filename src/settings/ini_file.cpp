#include "quillan/error.h"
#include "quillan/platform.h"
#include "quillan/settings.h"

#include <string>
#include <string_view>
#include <utility>

namespace quillan {

namespace {

// Far beyond any settings file; a device or a runaway file is not read whole.
constexpr std::size_t kMaxIniBytes = 16 << 20;

using platform::FileProblem;

[[noreturn]] void CannotWrite(const std::string& path, FileProblem problem) {
    throw SettingsFileError(SettingsFileError::Action::Write, path, problem);
}

std::string_view ProblemName(FileProblem problem) {
    switch (problem) {
    case FileProblem::Folder:
        return " (a folder has its name)";
    case FileProblem::Link:
        return " (a link, never followed)";
    case FileProblem::NotRegular:
        return " (not a regular file)";
    case FileProblem::TooLarge:
        return " (too large)";
    case FileProblem::NoAccess:
        return " (permission denied)";
    case FileProblem::InUse:
        return " (in use by another program)";
    case FileProblem::ReadOnly:
        return " (read-only)";
    case FileProblem::Other:
        break;
    }
    return {};
}

// Throws platform::FileError.
IniText ReadTextOrFail(const std::string& path) {
    const std::optional<std::string> bytes = platform::ReadRegularFile(path, kMaxIniBytes);
    return IniText::Parse(bytes.value_or(""), platform::kNewLine);
}

IniText ReadText(const std::string& path) {
    try {
        return ReadTextOrFail(path);
    } catch (const platform::FileError& error) {
        throw SettingsFileError(SettingsFileError::Action::Read, path, error.problem());
    }
}

} // namespace

SettingsFileError::SettingsFileError(Action action, std::string path, platform::FileProblem problem)
    : Error((action == Action::Read ? "cannot read " : "cannot write ") + path +
            std::string(ProblemName(problem))),
      action_(action), path_(std::move(path)), problem_(problem) {}

const IniText& IniFile::Text() const {
    if (!text_) text_ = ReadText(path_);
    return *text_;
}

std::int32_t IniFile::ReadInteger(std::string_view section, std::string_view key,
                                  std::int32_t fallback) const {
    return Text().ReadInteger(section, key, fallback);
}

std::optional<std::string> IniFile::ReadString(std::string_view section,
                                               std::string_view key) const {
    return Text().Value(section, key);
}

void IniFile::WriteIntegers(
    std::string_view section,
    std::initializer_list<std::pair<std::string_view, std::int32_t>> values) {
    Edit([&](IniText& text) {
        for (const auto& [key, value] : values)
            text.SetInteger(section, key, value);
    });
}

void IniFile::WriteStrings(
    std::string_view section,
    std::initializer_list<std::pair<std::string_view, std::string_view>> values) {
    Edit([&](IniText& text) {
        for (const auto& [key, value] : values)
            text.SetValue(section, key, value);
    });
}

void IniFile::Edit(const std::function<void(IniText&)>& edit) {
    // The user's settings folder is made for the first key written there, whichever window
    // writes it; a file anywhere else gets no folder made for it.
    const std::string folder = platform::UserSettingsFolder();
    if (!folder.empty() && path_.starts_with(folder) && path_.size() > folder.size() &&
        (path_[folder.size()] == '/' || path_[folder.size()] == '\\')) {
        platform::CreateFolders(folder);
    }
    // A read-only file is refused, not replaced by a new one; a file without any write
    // permission counts as read-only even for root, as the read-only attribute does on Windows.
    // Read afresh: what is on disk now is what must survive. A file that cannot be read is
    // never overwritten, and says why first: one this user may neither read nor write is no
    // read-only file.
    IniText text;
    try {
        text = ReadTextOrFail(path_);
    } catch (const platform::FileError& error) {
        CannotWrite(path_, error.problem());
    }
    if (platform::IsReadOnlyFile(path_)) CannotWrite(path_, FileProblem::ReadOnly);
    if (!text.CanFormat()) CannotWrite(path_, FileProblem::Other);
    edit(text);
    FileProblem problem = FileProblem::Other;
    if (!platform::ReplaceFile(path_, text.Format(), false, &problem)) CannotWrite(path_, problem);
    text_ = std::move(text);
}

WindowSettings ReadWindowSettings(const IniFile& ini) {
    WindowSettings settings;
    settings.left = ini.ReadInteger(kSettingsSection, "Left", settings.left);
    settings.top = ini.ReadInteger(kSettingsSection, "Top", settings.top);
    settings.flg = ini.ReadInteger(kSettingsSection, "Flg", settings.flg);
    return settings;
}

void WriteWindowSettings(IniFile& ini, const WindowSettings& settings) {
    ini.WriteIntegers(kSettingsSection,
                      {{"Top", settings.top}, {"Left", settings.left}, {"Flg", settings.flg}});
}

} // namespace quillan
