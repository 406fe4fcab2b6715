// The decode window's flows over a window without a toolkit: the kind it opens on, the row read
// again as it or the kind changes, and the offer of a kind that reads the row cleanly.
#include "quillan/ui/decode_presenter.h"

#include "decode_cases.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quillan::ui {
namespace {

class FakeDecodeView : public DecodeView {
public:
    std::optional<CodeRow> ticked;
    std::u16string text;
    std::string problems;
    std::string cleanMessage;
    std::string cleanButton;
    std::vector<std::string> events;      // "tick", "text", "show", in order
    DecodePresenter* presenter = nullptr; // gets KindChosen back, as a toolkit's toggle reports it

    void TickKind(CodeRow kind) override {
        ticked = kind;
        events.push_back("tick");
        if (presenter) presenter->KindChosen(kind);
    }
    void SetText(std::u16string_view value) override {
        text = value;
        events.push_back("text");
    }
    void SetProblems(std::string_view lines) override { problems = lines; }
    void SetCleanAs(std::string_view message, std::string_view button) override {
        cleanMessage = message;
        cleanButton = button;
    }
    void ShowWithFocusInRow() override { events.push_back("show"); }
};

struct DecodePresenterTest : ::testing::Test {
    FakeDecodeView view;
    DecodePresenter presenter{view, "\r\n"};
    DecodePresenterTest() { view.presenter = &presenter; }
};

// The menu opens it on the kind asked for, every time, and reads the row it holds again once
// before showing it; a tick the view reports back reads nothing twice.
TEST_F(DecodePresenterTest, OpensOnTheKindAskedForWithTheRowReadOnce) {
    presenter.Open(CodeRow::Fanuc);
    EXPECT_EQ(view.ticked, CodeRow::Fanuc);
    EXPECT_EQ(view.events, (std::vector<std::string>{"tick", "text", "show"}));

    presenter.RowEdited("2422");
    view.events.clear();
    presenter.Open(CodeRow::Jis); // open already, on another kind
    EXPECT_EQ(view.ticked, CodeRow::Jis);
    EXPECT_EQ(presenter.Kind(), CodeRow::Jis);
    EXPECT_EQ(view.text, u"あ");
    EXPECT_EQ(view.events, (std::vector<std::string>{"tick", "text", "show"}));
}

TEST_F(DecodePresenterTest, ReadsTheRowAgainAsTheRowOrTheKindChanges) {
    for (const cases::Decoded& c : cases::kDecoded) {
        presenter.RowEdited("");
        presenter.KindChosen(c.kind);
        presenter.RowEdited(std::string(c.row));
        EXPECT_EQ(view.text, c.text) << c.name;
        // Lines joined as the window's box wants them.
        EXPECT_EQ(view.problems, cases::ProblemsJoined(c.problems, "\r\n")) << c.name;
    }
    // The kind chosen after the row: read again.
    for (const cases::Decoded& c : cases::kDecoded) {
        presenter.KindChosen(c.kind == CodeRow::ShiftJis ? CodeRow::Jis : CodeRow::ShiftJis);
        presenter.RowEdited(std::string(c.row));
        presenter.KindChosen(c.kind);
        EXPECT_EQ(view.text, c.text) << c.name;
        EXPECT_EQ(view.problems, cases::ProblemsJoined(c.problems, "\r\n")) << c.name;
    }
    // The row stays while the kind changes under it.
    presenter.RowEdited("2422");
    presenter.KindChosen(CodeRow::Jis);
    EXPECT_EQ(view.text, u"あ");
    presenter.KindChosen(CodeRow::ShiftJis);
    EXPECT_EQ(view.text, u"〓");
}

// A row pasted under the wrong kind: the window offers the kind that reads it, and its button
// ticks that kind and reads the row as it; the offer then goes.
TEST_F(DecodePresenterTest, OffersAndTakesTheKindThatReadsTheRowCleanly) {
    presenter.Open(CodeRow::ShiftJis);
    presenter.RowEdited("2422");
    EXPECT_EQ(presenter.Offered(), CodeRow::Jis);
    EXPECT_EQ(view.cleanMessage, "JIS として読むと問題はありません");
    EXPECT_FALSE(view.cleanButton.empty());
    EXPECT_NE(view.cleanButton.find("JIS"), std::string::npos);

    view.events.clear();
    presenter.ReadAsClicked();
    EXPECT_EQ(view.ticked, CodeRow::Jis);
    EXPECT_EQ(view.text, u"あ");
    EXPECT_EQ(view.problems, "");
    EXPECT_EQ(view.cleanMessage, "");
    EXPECT_EQ(view.cleanButton, "");
    EXPECT_EQ(view.events, (std::vector<std::string>{"tick", "text"}));

    // No offer: the button does nothing.
    view.events.clear();
    presenter.ReadAsClicked();
    EXPECT_TRUE(view.events.empty());
    EXPECT_EQ(presenter.Kind(), CodeRow::Jis);
}

} // namespace
} // namespace quillan::ui
