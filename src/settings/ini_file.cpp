#include "quillan/error.h"
#include "quillan/platform.h"
#include "quillan/settings.h"

namespace quillan {

namespace {

// Far beyond any settings file; a device or a runaway file is not read whole.
constexpr std::size_t kMaxIniBytes = 16 << 20;

[[noreturn]] void CannotWrite(const std::string& path) {
    throw Error(path + " に書き込めません");
}

IniText ReadText(const std::string& path) {
    try {
        const std::optional<std::string> bytes = platform::ReadRegularFile(path, kMaxIniBytes);
        return IniText::Parse(bytes.value_or(""), platform::kNewLine);
    } catch (const platform::FileError&) {
        throw Error(path + " を読み込めません");
    }
}

} // namespace

const IniText& IniFile::Text() const {
    if (!text_) text_ = ReadText(path_);
    return *text_;
}

std::int32_t IniFile::ReadInteger(std::string_view section, std::string_view key,
                                  std::int32_t fallback) const {
    return Text().ReadInteger(section, key, fallback);
}

void IniFile::WriteIntegers(
    std::string_view section,
    std::initializer_list<std::pair<std::string_view, std::int32_t>> values) {
    // A read-only file is refused, not replaced by a new one; a file without any write
    // permission counts as read-only even for root, as the read-only attribute does on Windows.
    if (platform::IsReadOnlyFile(path_)) CannotWrite(path_);
    // Read afresh: what is on disk now is what must survive. A file that cannot be read is
    // never overwritten.
    IniText text;
    try {
        text = ReadText(path_);
    } catch (const Error&) {
        CannotWrite(path_);
    }
    if (!text.CanFormat()) CannotWrite(path_);
    for (const auto& [key, value] : values)
        text.SetInteger(section, key, value);
    if (!platform::ReplaceFile(path_, text.Format())) CannotWrite(path_);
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
    const std::string folder = platform::UserSettingsFolder();
    if (!folder.empty() && ini.path().starts_with(folder) && ini.path().size() > folder.size() &&
        (ini.path()[folder.size()] == '/' || ini.path()[folder.size()] == '\\')) {
        platform::CreateFolders(folder);
    }
    ini.WriteIntegers(kSettingsSection,
                      {{"Top", settings.top}, {"Left", settings.left}, {"Flg", settings.flg}});
}

} // namespace quillan
