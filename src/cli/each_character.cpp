#include "each_character.h"

#include <vector>

namespace quillan::cli {

namespace {
constexpr std::size_t kPieceSize = 1 << 16;
}

void ForEachCharacter(std::string_view cp932, const std::function<void(const CharInfo&)>& each) {
    std::size_t start = 0;
    while (start < cp932.size()) {
        // A piece that ends inside a pair leaves its lead byte to the next piece.
        std::vector<CharInfo> chars = DescribeCharacters(cp932.substr(start, kPieceSize));
        if (chars.empty()) return; // only a final lead byte is left
        std::size_t next = start;
        for (CharInfo& info : chars) {
            info.offset += start;
            next = info.offset + info.bytes.size();
            each(info);
        }
        start = next;
    }
}

} // namespace quillan::cli
