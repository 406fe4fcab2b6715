#include "quillan/platform.h"
#include "quillan/shell.h"

#include <QDir>
#include <QStandardPaths>
#include <QString>

#include <climits>
#include <optional>

namespace quillan {

namespace {

// The folder of a kind, and whether it may be made when missing: the XDG data and config
// folders are made on first use; the user's desktop and documents folders never are.
struct ShortcutFolder {
    QString path;
    bool createIfMissing;
};

std::optional<ShortcutFolder> FolderOfKind(int kind) {
    switch (kind) {
    case 1:
    case 3:
        return ShortcutFolder{QStandardPaths::writableLocation(QStandardPaths::DesktopLocation),
                              false};
    case 5:
        return ShortcutFolder{QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation),
                              false};
    case 6:
    case 8:
        return ShortcutFolder{
            QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation), true};
    case 7:
        return ShortcutFolder{
            QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/autostart",
            true};
    default:
        return std::nullopt; // Send To (2, 4) and kind 9 have no counterpart here
    }
}

bool IsValidUtf8(const std::string& text) {
    const QString decoded = QString::fromUtf8(text);
    return decoded.toUtf8().toStdString() == text;
}

} // namespace

ShortcutOutcome CreateShortcut(int kind, const std::string& linkName,
                               const std::string& workingDirectory, const std::string& target) {
    const std::optional<ShortcutFolder> folder = FolderOfKind(kind);
    if (!folder) return {ShortcutStatus::NoFolderForKind, ""};
    const std::string folderPath = folder->path.toStdString();
    if (folder->path.isEmpty()) return {ShortcutStatus::FolderMissing, folderPath};
    if (folder->createIfMissing) QDir().mkpath(folder->path);
    if (!QDir(folder->path).exists()) return {ShortcutStatus::FolderMissing, folderPath};

    // A desktop entry is UTF-8 text: a path that is not cannot be written into one.
    if (!IsValidUtf8(target) || !IsValidUtf8(workingDirectory) || linkName.empty() ||
        linkName.find('/') != std::string::npos) {
        return {ShortcutStatus::CannotName, folderPath};
    }
    // Paths longer than the system allows cannot be written, nor started.
    const QString path = folder->path + "/" + QString::fromStdString(linkName);
    if (path.toUtf8().size() >= PATH_MAX || target.size() >= PATH_MAX ||
        workingDirectory.size() >= PATH_MAX) {
        return {ShortcutStatus::CannotName, folderPath};
    }

    const std::string text = DesktopEntryText(target, workingDirectory, ProgramIcon(target));
    // Replaces any file of the same name at once, or leaves it as it was; executable, so that
    // desktops which ask for it treat the entry as trusted.
    const bool written = platform::ReplaceFile(path.toStdString(), text, true);
    return {written ? ShortcutStatus::Created : ShortcutStatus::WriteFailed, folderPath,
            path.toStdString()};
}

} // namespace quillan
