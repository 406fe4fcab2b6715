// What a tool window's list shows: rows of text cells under headers, some rows in red. The
// per-character table and the message table both are one, so every front end has one list
// model for both.
#pragma once

#include <cstddef>
#include <string_view>

namespace quillan::ui {

class RowTable {
public:
    virtual ~RowTable() = default;

    virtual std::size_t RowCount() const = 0;
    virtual std::size_t ColumnCount() const = 0;
    virtual std::string_view HeaderText(std::size_t column) const = 0;
    // UTF-8; good until the next call. Empty past the last row or column.
    virtual std::string_view Cell(std::size_t row, std::size_t column) const = 0;
    // The cell uncut, where Cell shows a long one cut: for a tooltip. Good until the next call.
    virtual std::string_view WholeCell(std::size_t row, std::size_t column) const {
        return Cell(row, column);
    }
    // The rows that stand out: a character a FANUC control cannot show, a message with a problem.
    virtual bool Red(std::size_t row) const = 0;
};

} // namespace quillan::ui
