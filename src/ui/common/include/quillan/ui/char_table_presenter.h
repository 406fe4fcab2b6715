// What the per-character table window does, written once: the table shown or changed (a new
// text drops the selection, whose rows were another text's), and what コピー and Ctrl+C put on
// the clipboard, with a refused copy told to the user. A front end implements CharTableView on
// its widgets and reports its events to CharTablePresenter.
#pragma once

#include "quillan/ui/char_table.h"
#include "quillan/ui/clipboard_copy.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace quillan::ui {

// What the behaviour needs of the window, beyond its copy (TextCopyView). Texts are UTF-8.
class CharTableView : public TextCopyView {
public:
    virtual ~CharTableView() = default;

    // The list shows the rows of `table`, which stays with the main window.
    virtual void SetRows(const CharTableModel& table) = 0;
    virtual void SetSummary(std::string_view summary) = 0;
    virtual void ClearSelection() = 0;
    // The window shown and in front, the focus in its list.
    virtual void ShowWithFocusInList() = 0;
    // The selected rows, in any order.
    virtual std::vector<std::size_t> SelectedRows() const = 0;
};

class CharTablePresenter {
public:
    // `lineEnd` ends each copied line as the system's programs expect.
    CharTablePresenter(CharTableView& view, std::string lineEnd)
        : view_(view), lineEnd_(std::move(lineEnd)) {}
    CharTablePresenter(const CharTablePresenter&) = delete;
    CharTablePresenter& operator=(const CharTablePresenter&) = delete;

    // The menu's open: the table of the input of the moment, the window in front.
    void Show(const CharTableModel& table);
    // The input changed while the window is open.
    void TableChanged(const CharTableModel& table);
    // コピー: the whole table.
    void CopyClicked();
    // Ctrl+C: the selected rows; nothing while none is selected.
    void CopyKeyPressed();
    // The offered copy's button was clicked: the text that waited goes onto the clipboard.
    void CopyOfferTaken() { copy_.OfferTaken(view_); }

private:
    void Copy(const std::vector<std::size_t>& rows);

    CharTableView& view_;
    std::string lineEnd_;
    const CharTableModel* table_ = nullptr;
    TextCopy copy_;
};

} // namespace quillan::ui
