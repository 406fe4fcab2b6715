#include "quillan/code_tips.h"

#include "quillan/code_texts.h"

#include <cstdint>

namespace quillan {

namespace {

template <class Char>
std::string WrapRow(std::basic_string_view<Char> row, std::size_t groupsPerLine,
                    std::size_t maxGroups) {
    std::string tip;
    std::size_t groups = 0;
    std::size_t i = 0;
    while (i < row.size()) {
        if (row[i] == ' ') {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < row.size() && row[end] != ' ')
            ++end;
        if (groups == maxGroups) {
            tip += "\n…";
            break;
        }
        if (groups > 0) tip += groups % groupsPerLine == 0 ? '\n' : ' ';
        for (std::size_t k = i; k < end; ++k) {
            // A row holds ASCII; a character typed into the box beyond it shows as "?".
            if constexpr (sizeof(Char) == 1) {
                tip += row[k];
            } else {
                tip += row[k] < 0x80 ? static_cast<char>(row[k]) : '?';
            }
        }
        ++groups;
        i = end;
    }
    return tip;
}

} // namespace

std::string WrapCodeRow(std::string_view row, std::size_t groupsPerLine, std::size_t maxGroups) {
    return WrapRow(row, groupsPerLine, maxGroups);
}

std::string WrapCodeRow(std::u16string_view row, std::size_t groupsPerLine, std::size_t maxGroups) {
    return WrapRow(row, groupsPerLine, maxGroups);
}

FanucUnshownChars FindFanucUnshownChars(std::string_view cp932, std::size_t limit) {
    return FindUnshownChars(
        cp932, limit, [](const CharInfo& info, const void*) { return FanucCanShow(info.set); },
        nullptr);
}

FanucUnshownChars FindUnshownChars(std::string_view cp932, std::size_t limit,
                                   bool (*shows)(const CharInfo& info, const void* context),
                                   const void* context) {
    FanucUnshownChars unshown;
    // Each code is described once: a long text repeats few of them. Lead bytes are 81 and
    // above, so a pair's code never meets a single byte's.
    std::vector<bool> seen(0x10000);
    for (std::size_t i = 0; i < cp932.size();) {
        const auto first = static_cast<std::uint8_t>(cp932[i]);
        const std::size_t length = IsLeadByte(first) ? 2 : 1;
        if (i + length > cp932.size()) break; // a lead byte at the very end
        // Not substr: a call that may throw costs a trip out of WebAssembly for every character.
        const std::string_view bytes(cp932.data() + i, length);
        i += length;
        const unsigned code =
            length == 1 ? first : first << 8 | static_cast<std::uint8_t>(bytes[1]);
        if (seen[code]) continue;
        seen[code] = true;
        std::vector<CharInfo> described = DescribeCharacters(bytes);
        if (described.empty() || shows(described.front(), context)) continue;
        if (unshown.chars.size() == limit) {
            unshown.more = true;
            break;
        }
        unshown.chars.push_back(std::move(described.front()));
    }
    return unshown;
}

} // namespace quillan
