/*
 * Mirrors the settings file in the module's memory to a single local storage entry and back.
 * KeptSettingsStore leaves the format to ui::ProgramSettings and only wraps its calls: a read
 * restores the file first, a write goes through UpdateKeptSettings, which restores, writes and
 * then stores the whole file. That order matters, since storing without restoring would overwrite
 * what another tab has kept.
 */
#include "settings_storage.h"

#include "quillan/error.h"
#include "quillan/platform.h"
#include "quillan/settings.h"
#include "quillan/ui/texts.h"

#include <cstdlib>
#include <emscripten.h>
#include <optional>
#include <string>

namespace quillan::web {

namespace {

constexpr char kStorageKey[] = "quillan.ini";
constexpr std::size_t kMaxSettingsBytes = 64 * 1024;

// The stored text, malloc'ed, or null where there is none or no storage.
// EM_JS bodies are JavaScript, which clang-format would break apart.
// clang-format off
EM_JS(char*, quillan_storage_read, (const char* key), {
    try {
        // Asked through globalThis, a missing localStorage is undefined instead of a
        // ReferenceError; a browser that forbids access throws, and the catch turns that into
        // null.
        const text = globalThis.localStorage ? localStorage.getItem(UTF8ToString(key)) : null;
        if (text == null) return 0;
        // lengthBytesUTF8 leaves out the closing zero: "é" counts 2 bytes and needs 3.
        const size = lengthBytesUTF8(text) + 1;
        const buffer = _malloc(size);
        stringToUTF8(text, buffer, size);
        return buffer;
    } catch (e) {
        return 0;
    }
});

// 0 where the storage refuses the text: full, or turned off.
EM_JS(int, quillan_storage_write, (const char* key, const char* text), {
    try {
        localStorage.setItem(UTF8ToString(key), UTF8ToString(text));
        return 1;
    } catch (e) {
        return 0;
    }
});
// clang-format on

class KeptSettingsStore final : public ui::SettingsStore {
public:
    WindowSettings ReadWindow() override {
        RestoreSettingsFile();
        return ui::ProgramSettings().ReadWindow();
    }
    void WriteWindow(const WindowSettings& settings) override {
        UpdateKeptSettings([&settings] { ui::ProgramSettings().WriteWindow(settings); });
    }
    ui::MessageLimit Read() override {
        RestoreSettingsFile();
        return ui::ProgramSettings().Read();
    }
    void Write(const ui::MessageLimit& limit) override {
        UpdateKeptSettings([&limit] { ui::ProgramSettings().Write(limit); });
    }
    ui::KeptProfile ReadProfile() override {
        RestoreSettingsFile();
        return ui::ProgramSettings().ReadProfile();
    }
    void WriteProfile(const ui::KeptProfile& profile) override {
        UpdateKeptSettings([&profile] { ui::ProgramSettings().WriteProfile(profile); });
    }
};

} // namespace

void RestoreSettingsFile() {
    char* stored = quillan_storage_read(kStorageKey);
    // Nothing kept: the settings file stays as it is.
    if (!stored) return;
    const std::string text(stored);
    // The script allocated this with _malloc and the caller owns it; freed before the file calls,
    // which may throw.
    std::free(stored);
    const std::string path = CurrentSettingsPath();
    platform::CreateFolders(platform::FolderOf(path));
    platform::ReplaceFile(path, text);
}

void KeepSettingsFile() {
    std::optional<std::string> text;
    try {
        text = platform::ReadRegularFile(CurrentSettingsPath(), kMaxSettingsBytes);
    } catch (const platform::FileError&) {
    }
    // A file that could not be read leaves `text` empty: nothing is stored, the older entry stays,
    // and no error is raised.
    if (text && !quillan_storage_write(kStorageKey, text->c_str()))
        throw Error(std::string(ui::text::kCannotKeepSettings));
}

ui::SettingsStore& KeptSettings() {
    static KeptSettingsStore store;
    return store;
}

} // namespace quillan::web
