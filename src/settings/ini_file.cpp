#include "quillan/error.h"
#include "quillan/settings.h"

#include <QByteArray>
#include <QFile>
#include <QSaveFile>

#include <charconv>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace quillan {

namespace {

constexpr std::string_view kBlanks = " \t";

std::string_view Trim(std::string_view text) {
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) {
            return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
        };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// One line of the file, its ending (LF or CR LF) kept apart.
struct Line {
    std::string text;
    std::string ending;
};

std::vector<Line> SplitLines(std::string_view content) {
    std::vector<Line> lines;
    while (!content.empty()) {
        const std::size_t lf = content.find('\n');
        std::string_view text = content.substr(0, lf);
        std::string ending = lf == std::string_view::npos ? "" : "\n";
        if (!ending.empty() && text.ends_with('\r')) {
            text.remove_suffix(1);
            ending = "\r\n";
        }
        lines.push_back({std::string(text), ending});
        content.remove_prefix(lf == std::string_view::npos ? content.size() : lf + 1);
    }
    return lines;
}

// "[name]" gives name; any other line gives nothing.
std::optional<std::string_view> SectionName(std::string_view line) {
    line = Trim(line);
    if (line.size() < 2 || line.front() != '[') return std::nullopt;
    const std::size_t close = line.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    return Trim(line.substr(1, close - 1));
}

// "key=value" gives key and value, blanks around both trimmed.
std::optional<std::pair<std::string_view, std::string_view>> KeyValue(std::string_view line) {
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos || Trim(line).starts_with(';')) return std::nullopt;
    return std::make_pair(Trim(line.substr(0, equals)), Trim(line.substr(equals + 1)));
}

// Where a key stands in the lines: the key's own line, or where a new key of the section goes.
struct KeyPlace {
    std::optional<std::size_t> keyLine;
    std::optional<std::size_t> sectionLine;
    std::size_t sectionEnd = 0; // after the section's last non-blank line
};

KeyPlace FindKey(const std::vector<Line>& lines, std::string_view section, std::string_view key) {
    KeyPlace place;
    bool inSection = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (const auto name = SectionName(lines[i].text)) {
            if (place.sectionLine) break; // the first section of that name is the one read
            inSection = SameName(*name, section);
            if (inSection) {
                place.sectionLine = i;
                place.sectionEnd = i + 1;
            }
            continue;
        }
        if (!inSection) continue;
        if (!Trim(lines[i].text).empty()) place.sectionEnd = i + 1;
        const auto entry = KeyValue(lines[i].text);
        if (entry && SameName(entry->first, key)) {
            place.keyLine = i;
            return place;
        }
    }
    return place;
}

std::string ReadWhole(const std::string& path) {
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray bytes = file.readAll();
    return bytes.toStdString();
}

[[noreturn]] void CannotWrite(const std::string& path) {
    throw Error(path + " に書き込めません");
}

} // namespace

std::optional<std::int32_t> ParseIniInteger(std::string_view text) {
    text = Trim(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    int base = 10;
    if (text.starts_with('$')) {
        base = 16;
        text.remove_prefix(1);
    } else if (text.starts_with("0x") || text.starts_with("0X")) {
        base = 16;
        text.remove_prefix(2);
    }
    if (text.empty()) return std::nullopt;
    std::int64_t magnitude = 0;
    const auto [end, error] =
        std::from_chars(text.data(), text.data() + text.size(), magnitude, base);
    if (error != std::errc() || end != text.data() + text.size() || magnitude < 0)
        return std::nullopt;
    const std::int64_t value = negative ? -magnitude : magnitude;
    if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
    return static_cast<std::int32_t>(value);
}

std::int32_t IniFile::ReadInteger(std::string_view section, std::string_view key,
                                  std::int32_t fallback) const {
    const std::vector<Line> lines = SplitLines(ReadWhole(path_));
    const KeyPlace place = FindKey(lines, section, key);
    if (!place.keyLine) return fallback;
    return ParseIniInteger(KeyValue(lines[*place.keyLine].text)->second).value_or(fallback);
}

void IniFile::WriteInteger(std::string_view section, std::string_view key, std::int32_t value) {
    // A read-only file is refused, not silently replaced by a new one; a file without any write
    // permission counts as read-only even for root, as the read-only attribute does on Windows.
    struct stat info {};
    if (stat(path_.c_str(), &info) == 0 &&
        ((info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || access(path_.c_str(), W_OK) != 0)) {
        CannotWrite(path_);
    }

    std::vector<Line> lines = SplitLines(ReadWhole(path_));
    // New lines end as the file's own lines do.
    const std::string ending = !lines.empty() && lines.front().ending == "\r\n" ? "\r\n" : "\n";
    if (!lines.empty() && lines.back().ending.empty()) lines.back().ending = ending;

    const std::string entry = std::string(key) + "=" + std::to_string(value);
    const KeyPlace place = FindKey(lines, section, key);
    if (place.keyLine) {
        lines[*place.keyLine].text = entry;
    } else if (place.sectionLine) {
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(place.sectionEnd),
                     {entry, ending});
    } else {
        lines.push_back({"[" + std::string(section) + "]", ending});
        lines.push_back({entry, ending});
    }

    std::string content;
    for (const Line& line : lines)
        content += line.text + line.ending;
    QSaveFile file(QString::fromStdString(path_));
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(content.data(), static_cast<qint64>(content.size())) !=
            static_cast<qint64>(content.size()) ||
        !file.commit()) {
        CannotWrite(path_);
    }
}

} // namespace quillan
