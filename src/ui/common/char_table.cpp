/*
 * Keeps a text as code page 932 bytes with an index of where each character starts, and describes
 * a character when its row is asked for. SetText builds the index and counts the characters the
 * profile lacks; SetProfile runs it again over the same bytes. Cell, Red and CopyText all go
 * through Row, which holds one described line at a time, so the reading methods change shared
 * state although they are const.
 */
#include "quillan/ui/char_table.h"

#include "quillan/char_info.h"
#include "quillan/code_texts.h"
#include "quillan/ui/char_sets.h"
#include "quillan/ui/texts.h"

namespace quillan::ui {

void CharTableModel::SetText(std::string cp932) {
    bytes_ = std::move(cp932);
    starts_.clear();
    fanucUnshown_ = 0;
    // Without this, asking for the same row number again would return the previous text's cells.
    cachedRow_ = SIZE_MAX;
    for (std::size_t i = 0; i < bytes_.size();) {
        const std::size_t length = IsLeadByte(static_cast<std::uint8_t>(bytes_[i])) ? 2 : 1;
        // A lead byte with nothing after it ends the index: 41 82 A0 82 gives starts 0 and 1, and
        // the last byte gets no row.
        if (i + length > bytes_.size()) break;
        starts_.push_back(static_cast<std::uint32_t>(i));
        if (!Holds(std::string_view(bytes_).substr(i, length))) ++fanucUnshown_;
        i += length;
    }
}

void CharTableModel::SetProfile(const Profile& profile) {
    profile_ = profile;
    heldCodes_.clear();
    // The parameter is taken by value, so the bytes move out and back in without a copy, and the
    // count is made anew for the new profile.
    SetText(std::move(bytes_));
}

// jis0208 needs only the set, told by the bytes; another profile the character, described once
// per code, as a long text repeats few.
bool CharTableModel::Holds(std::string_view character) const {
    if (profile_.IsDefault())
        return character.size() == 1 || FanucCanShow(ClassifyCharacter(character));
    // The bytes 82 A0 become 0x82A0, while a single byte stays below 0x100. A lead byte is not
    // zero, so the two kinds cannot share an entry.
    const unsigned code = character.size() == 1 ? static_cast<std::uint8_t>(character[0])
                                                : static_cast<std::uint8_t>(character[0]) << 8 |
                                                      static_cast<std::uint8_t>(character[1]);
    // SetProfile empties the table, since its answers belong to one profile; the 65536 entries are
    // allocated at the first question after that.
    if (heldCodes_.empty()) heldCodes_.resize(0x10000);
    if (heldCodes_[code] == 0) {
        const std::vector<CharInfo> chars = DescribeCharacters(character);
        heldCodes_[code] = !chars.empty() && profile_.Holds(chars.front()) ? 1 : 2;
    }
    return heldCodes_[code] == 1;
}

// The reference points at the one cached line, so a call for another row overwrites what it refers
// to. Copy the cells before asking for a second row.
const CharTableLine& CharTableModel::Row(std::size_t row) const {
    if (row == cachedRow_) return cached_;
    cachedRow_ = row;
    cached_ = {};
    if (row >= starts_.size()) return cached_;
    const std::size_t start = starts_[row];
    const std::size_t length = IsLeadByte(static_cast<std::uint8_t>(bytes_[start])) ? 2 : 1;
    const std::vector<CharInfo> chars =
        DescribeCharacters(std::string_view(bytes_).substr(start, length));
    if (!chars.empty()) {
        cached_ = {CharTableRow(chars.front()), profile_.Holds(chars.front())};
        // The last column is the set; its text is replaced by the name the windows use.
        cached_.cells.back() = CharSetLabel(chars.front().set);
        // jis0208 is what the set itself tells; another profile marks what it lacks.
        if (!profile_.IsDefault() && !cached_.held)
            cached_.cells.back() += text::kOutsideProfileMark;
    }
    return cached_;
}

std::string_view CharTableModel::Cell(std::size_t row, std::size_t column) const {
    return column < kCharTableColumns ? std::string_view(Row(row).cells[column]) : "";
}

bool CharTableModel::Red(std::size_t row) const {
    // The range check comes first because a row past the end is an empty line with held false,
    // which would otherwise count as red.
    return row < RowCount() && !Row(row).held;
}

std::string CharTableModel::Summary() const {
    std::string summary = std::to_string(starts_.size());
    summary += text::kCharCount;
    if (fanucUnshown_ > 0) {
        summary += profile_.IsDefault() ? text::kFanucUnshownCount : text::kProfileUnheldCount;
        summary += std::to_string(fanucUnshown_);
    }
    return summary;
}

std::string CharTableModel::CopyText(const std::vector<std::size_t>& rows,
                                     std::string_view lineEnd) const {
    std::string text;
    // Generic because the headers and a row's cells are different types; tabs go between cells,
    // not after the last.
    const auto addLine = [&](const auto& cells) {
        for (std::size_t i = 0; i < std::size(cells); ++i) {
            if (i > 0) text += '\t';
            text += cells[i];
        }
        text += lineEnd;
    };
    addLine(text::kCharTableHeaders);
    if (rows.empty()) {
        for (std::size_t row = 0; row < RowCount(); ++row)
            addLine(Row(row).cells);
    } else {
        for (const std::size_t row : rows) {
            // Row numbers from a caller may be past the end of the present text; those are
            // skipped.
            if (row < RowCount()) addLine(Row(row).cells);
        }
    }
    return text;
}

std::string_view CharTableModel::WidestCell(std::size_t column) {
    constexpr std::string_view kWidest[] = {"髙",    "U+FFE5", "FCFC",          "FC7E",
                                            "94-94", "1FC7E",  text::kSetNecIbm};
    return column < std::size(kWidest) ? kWidest[column] : "";
}

std::string_view CharTableModel::Header(std::size_t column) {
    return column < std::size(text::kCharTableHeaders) ? text::kCharTableHeaders[column] : "";
}

} // namespace quillan::ui
