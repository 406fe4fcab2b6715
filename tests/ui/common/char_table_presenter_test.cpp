// The per-character table window's flows over a window without a toolkit: what shows, what
// コピー and Ctrl+C copy, and a refused copy told to the user.
#include "quillan/ui/char_table_presenter.h"

#include "char_table_cases.h"

#include "quillan/cp932_text.h"
#include "quillan/ui/texts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quillan::ui {
namespace {

class FakeCharTableView : public CharTableView {
public:
    const CharTableModel* rows = nullptr;
    std::string summary;
    std::vector<std::size_t> selected;
    ClipboardCopy clipboardAnswer = ClipboardCopy::Copied;
    std::vector<std::string> clipboard;
    std::vector<std::string> failures;
    std::vector<std::string> offers; // each offered copy's message and button
    std::vector<std::string> events; // "rows", "clear", "show", in order

    void SetRows(const CharTableModel& table) override {
        rows = &table;
        events.push_back("rows");
    }
    void SetSummary(std::string_view value) override { summary = value; }
    void ClearSelection() override {
        selected.clear();
        events.push_back("clear");
    }
    void ShowWithFocusInList() override { events.push_back("show"); }
    std::vector<std::size_t> SelectedRows() const override { return selected; }
    ClipboardCopy PutClipboardText(std::string_view text) override {
        if (clipboardAnswer == ClipboardCopy::Copied) clipboard.emplace_back(text);
        return clipboardAnswer;
    }
    void ShowFailure(std::string_view message) override { failures.emplace_back(message); }
    void OfferCopy(std::string_view message, std::string_view button) override {
        offers.push_back(std::string(message) + "|" + std::string(button));
    }
};

constexpr char kHeader[] = "文字\tUnicode\tSJIS\tJIS\t区点\tFANUC\t種別\r\n";
constexpr char kA[] = "あ\tU+3042\t82A0\t2422\t04-02\t6422\tJIS非漢字\r\n";
constexpr char kCircled1[] = "①\tU+2460\t8740\t2D21\t13-01\t6D21\tNEC特殊文字\r\n";
constexpr char kLatinA[] = "A\tU+0041\t41\t41\t\t41\tASCII\r\n";

struct CharTablePresenterTest : ::testing::Test {
    FakeCharTableView view;
    CharTablePresenter presenter{view, "\r\n"};
    CharTableModel table;
    CharTablePresenterTest() {
        table.SetText("\x82\xA0\x87\x40"
                      "A");
    } // あ①A
};

// Each character of the input a row, red where a FANUC control cannot show it; コピー copies
// them all under the headers, lines ended as the window ends them.
TEST_F(CharTablePresenterTest, ShowsTheTableAndItsSummaryThenTheWindow) {
    presenter.Show(table);
    EXPECT_EQ(view.rows, &table);
    EXPECT_EQ(view.summary, table.Summary());
    EXPECT_EQ(view.events.back(), "show");

    for (const cases::CharTableListing& c : cases::kCharTableListings) {
        table.SetText(Utf16ToCp932(c.input).bytes);
        presenter.Show(table);
        view.clipboard.clear();
        presenter.CopyClicked();
        EXPECT_EQ(view.clipboard, std::vector<std::string>{cases::CharTableCopy(c, "\r\n")})
            << c.name;
        EXPECT_EQ(table.CopyText({}, "\n"), cases::CharTableCopy(c, "\n")) << c.name;
        std::vector<std::size_t> red;
        for (std::size_t row = 0; row < table.RowCount(); ++row)
            if (table.Red(row)) red.push_back(row);
        EXPECT_EQ(red, std::vector<std::size_t>(c.redRows)) << c.name;
    }
}

// Rows selected for one text would stand for other characters in the next: a new text drops
// them, whether the window opens again or follows the input.
TEST_F(CharTablePresenterTest, ANewTextDropsTheSelection) {
    presenter.Show(table);
    for (const bool reopened : {false, true}) {
        view.selected = {0, 2};
        table.SetText("\x82\xA0");
        if (reopened) {
            presenter.Show(table);
        } else {
            presenter.TableChanged(table);
        }
        EXPECT_TRUE(view.selected.empty()) << reopened;
        EXPECT_EQ(view.summary, "1" + std::string(text::kCharCount)) << reopened;
        view.clipboard.clear();
        presenter.CopyKeyPressed();
        EXPECT_TRUE(view.clipboard.empty()) << reopened;
    }
}

// コピー copies the whole table whatever is selected; Ctrl+C the selected rows in the table's
// order, under the headers, and nothing while none is.
TEST_F(CharTablePresenterTest, CopyTakesTheWholeTableAndCtrlCTheSelectedRows) {
    presenter.Show(table);
    view.selected = {2, 1};
    presenter.CopyClicked();
    presenter.CopyKeyPressed();
    view.selected.clear();
    presenter.CopyKeyPressed();
    EXPECT_EQ(view.clipboard,
              (std::vector<std::string>{std::string(kHeader) + kA + kCircled1 + kLatinA,
                                        std::string(kHeader) + kCircled1 + kLatinA}));
    EXPECT_TRUE(view.failures.empty());
}

TEST_F(CharTablePresenterTest, ARefusedCopyIsToldEitherWay) {
    presenter.Show(table);
    view.clipboardAnswer = ClipboardCopy::Refused;
    view.selected = {0};
    presenter.CopyClicked();
    presenter.CopyKeyPressed();
    EXPECT_EQ(view.failures, (std::vector<std::string>(2, std::string(text::kClipboardFailed))));
    EXPECT_TRUE(view.offers.empty());
}

// A huge table's text may be made after a browser's click ran out: the text waits for the click
// on the offered button, and goes once.
TEST_F(CharTablePresenterTest, ACopyThatNeedsAClickIsOfferedAndTakenOnce) {
    presenter.Show(table);
    view.clipboardAnswer = ClipboardCopy::NeedsClick;
    view.selected = {1};
    presenter.CopyKeyPressed();
    EXPECT_EQ(view.offers, std::vector<std::string>{std::string(text::kCopyNeedsClick) + "|" +
                                                    std::string(text::kCopyNow)});
    EXPECT_TRUE(view.failures.empty());
    view.clipboardAnswer = ClipboardCopy::Copied;
    presenter.CopyOfferTaken();
    presenter.CopyOfferTaken();
    EXPECT_EQ(view.clipboard, std::vector<std::string>{std::string(kHeader) + kCircled1});
    // Taken when refused: said as a refused copy.
    view.clipboardAnswer = ClipboardCopy::NeedsClick;
    presenter.CopyClicked();
    view.clipboardAnswer = ClipboardCopy::Refused;
    presenter.CopyOfferTaken();
    EXPECT_EQ(view.failures, std::vector<std::string>{std::string(text::kClipboardFailed)});
}

TEST_F(CharTablePresenterTest, NothingIsCopiedBeforeATableShows) {
    view.selected = {0};
    presenter.CopyClicked();
    presenter.CopyKeyPressed();
    EXPECT_TRUE(view.clipboard.empty());
    EXPECT_TRUE(view.failures.empty());
}

} // namespace
} // namespace quillan::ui
