// FANUC ladder mnemonic files hold their parts in sections that "%@A", "%@1" ... open; the
// messages are in "%@4". In such a file only that section is converted: the others (symbols,
// the ladder) keep every byte.
#pragma once

#include <optional>
#include <string_view>

namespace quillan::messages {

inline constexpr std::string_view kMessageSection = "4";

// The section a line opens ("%@4" gives "4"), nothing for any other line.
inline std::optional<std::string_view> SectionOpenedBy(std::string_view line) {
    if (!line.starts_with("%@")) return std::nullopt;
    std::string_view name = line.substr(2);
    while (!name.empty() && (name.back() == ' ' || name.back() == '\t'))
        name.remove_suffix(1);
    if (name.empty() || name.size() > 8) return std::nullopt;
    for (const char c : name) {
        const bool alnum =
            (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        if (!alnum) return std::nullopt;
    }
    return name;
}

// Which lines hold messages, as the file's sections go by.
class SectionTracker {
public:
    // `sectioned`: the file is known to have sections, so what comes before the first one holds
    // no message either.
    explicit SectionTracker(bool sectioned = false) : sectioned_(sectioned) {}

    // Whether this line may hold a message; false for the section headers themselves.
    bool Next(std::string_view line) {
        if (const auto opened = SectionOpenedBy(line)) {
            seen_ = true;
            inMessages_ = *opened == kMessageSection;
            return false;
        }
        return seen_ ? inMessages_ : !sectioned_;
    }
    bool SeenSections() const { return seen_; }

private:
    bool sectioned_;
    bool seen_ = false;
    bool inMessages_ = false;
};

} // namespace quillan::messages
