// The per-character table's data for a window: one row per character of a text, described only
// when a view asks for it, so that a text of a million characters costs an index of where each
// character starts and nothing per row that is not on screen.
#pragma once

#include "quillan/char_table_text.h"
#include "quillan/profile.h"
#include "quillan/ui/row_table.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quillan::ui {

struct CharTableLine {
    CharTableCells cells; // as quillan-codes --table gives them, with the set's name in Japanese
    bool held;            // a row the profile does not hold (by default: that a FANUC control
                          // cannot show) stands in red
};

class CharTableModel : public RowTable {
public:
    // The characters of a code page 932 text, split as the engine splits it; a lead byte at the
    // very end has no row.
    void SetText(std::string cp932);
    const std::string& Text() const { return bytes_; }
    // What the rows are held against (jis0208 until set); the text is looked at again.
    void SetProfile(const Profile& profile);
    const Profile& CurrentProfile() const { return profile_; }

    std::size_t RowCount() const override { return starts_.size(); }
    std::size_t ColumnCount() const override { return kCharTableColumns; }
    std::string_view HeaderText(std::size_t column) const override { return Header(column); }
    std::string_view Cell(std::size_t row, std::size_t column) const override;
    bool Red(std::size_t row) const override;
    // One row's cells; rows past the end are empty. The last row asked for is kept, as a view
    // asks for one cell at a time.
    const CharTableLine& Row(std::size_t row) const;
    std::size_t FanucUnshownCount() const { return fanucUnshown_; }

    // "N 文字" and, where there are some, how many a FANUC control cannot show (or the profile
    // does not hold).
    std::string Summary() const;
    // The window's headers, then the cells of `rows` (all rows when empty), tab-separated, each
    // line ended by `lineEnd`: what コピー and Ctrl+C put on the clipboard.
    std::string CopyText(const std::vector<std::size_t>& rows, std::string_view lineEnd) const;

    static std::string_view Header(std::size_t column);
    // The widest a column's cell gets, for a window's first size: every column then shows.
    static std::string_view WidestCell(std::size_t column);

private:
    bool Holds(std::string_view character) const;

    Profile profile_;
    // Under another profile than jis0208: whether it holds each code, asked once per code (0
    // unknown, 1 held, 2 not).
    mutable std::vector<std::uint8_t> heldCodes_;
    std::string bytes_;
    std::vector<std::uint32_t> starts_;
    std::size_t fanucUnshown_ = 0;
    mutable std::size_t cachedRow_ = SIZE_MAX;
    mutable CharTableLine cached_{};
};

} // namespace quillan::ui
