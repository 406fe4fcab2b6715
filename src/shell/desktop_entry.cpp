/*
 * Composes the text of a desktop entry and finds the icon for it, without writing a file.
 * DesktopEntryText sends the program path through QuoteExecArgument, because Exec is parsed as a
 * command line, while the folder and icon need only EscapeDesktopString.
 */
#include "quillan/shell.h"

#include "quillan/metadata.h"
#include "quillan/platform.h"

#include <filesystem>

namespace quillan {

std::string EscapeDesktopString(const std::string& value) {
    std::string escaped;
    for (std::size_t i = 0; i < value.size(); ++i) {
        const char c = value[i];
        switch (c) {
        case '\\':
            escaped += "\\\\";
            break;
        case '\n':
            escaped += "\\n";
            break;
        case '\t':
            escaped += "\\t";
            break;
        case '\r':
            escaped += "\\r";
            break;
        case ' ':
            // Readers skip blanks after the '=', so only a blank at the very start would be lost.
            escaped += i == 0 ? "\\s" : " ";
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

std::string QuoteExecArgument(const std::string& argument) {
    std::string quoted = "\"";
    for (const char c : argument) {
        // For a$b this step gives "a\$b", and the string escaping at the end doubles the backslash
        // to "a\\$b". A backslash in the argument therefore ends up as four.
        if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
        quoted += c;
        if (c == '%') quoted += '%'; // "%%" is a literal percent, not a field code
    }
    quoted += '"';
    // The string escapes are undone before the quoting, so they are applied after it.
    return EscapeDesktopString(quoted);
}

std::string DesktopEntryText(const std::string& target, const std::string& workingDirectory,
                             const std::string& icon) {
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=Quillan\n"
           "Exec=" +
           QuoteExecArgument(target) +
           "\n"
           "Path=" +
           EscapeDesktopString(workingDirectory) +
           "\n"
           "Icon=" +
           EscapeDesktopString(icon) +
           "\n"
           "Terminal=false\n";
}

std::string ProgramIcon(const std::string& executable) {
    namespace fs = std::filesystem;
    const std::string appId = metadata::kAppId;
    const fs::path installed = fs::path(platform::FolderOf(executable)) / ".." / "share" / "icons" /
                               "hicolor" / "scalable" / "apps" / (appId + ".svg");
    std::error_code error;
    // canonical fails for a path that does not exist, so this is also the test for the file; it
    // resolves the ".." as well. On success it clears the error, so one variable serves both
    // lookups.
    if (const fs::path icon = fs::canonical(installed, error); !error) return icon.string();
    // A program run from its build folder has its icon beside it (the build puts it there).
    if (const fs::path beside =
            fs::canonical(fs::path(platform::FolderOf(executable)) / (appId + ".svg"), error);
        !error)
        return beside.string();
    // With no file found, the bare name leaves the lookup to the desktop's icon theme.
    return appId;
}

} // namespace quillan
