#include "quillan/convert_command.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quillan {
namespace {

// Records what the command does to a window, in order.
class RecordingWindow : public ConvertWindow {
public:
    std::string input;
    std::int32_t flg = 0;
    bool clipboardTakes = true;
    std::vector<std::string> calls;

    // The two reading methods leave no entry in calls, so the tests do not fix when or how often
    // the command reads.
    std::string InputBytes() const override { return input; }
    void SetCodeText(CodeBox box, const std::string& text) override {
        calls.push_back("set " + Name(box) + " \"" + text + "\"");
    }
    void SelectAll(CodeBox box) override { calls.push_back("select " + Name(box)); }
    bool CopySelection(CodeBox box) override {
        // The attempt is logged before the result is known, so a refused copy appears in the log
        // as well.
        calls.push_back("copy " + Name(box));
        return clipboardTakes;
    }
    std::int32_t ClipboardTarget() const override { return flg; }

private:
    static std::string Name(CodeBox box) {
        return box == CodeBox::ShiftJis ? "Edit2" : box == CodeBox::Jis ? "Edit3" : "Edit4";
    }
};

// The order matters twice: the boxes must be filled before one is selected, and the selection must
// exist before it is copied, because CopySelection takes only what is selected.
TEST(ConvertCommand, FillsTheBoxesThenCopiesTheChosenOne) {
    const std::vector<std::string> filled = {"set Edit2 \"82A0 41 \"", "set Edit3 \"2422 41 \"",
                                             "set Edit4 \"6422 41 \""};
    struct Case {
        std::int32_t flg;
        std::vector<std::string> copy;
    };
    // Values on both sides of 1 to 3 copy nothing but still fill the boxes. INT32_MIN is included
    // because subtracting 1 from it to get an index would overflow.
    const Case cases[] = {
        {0, {}},
        {1, {"select Edit2", "copy Edit2"}},
        {2, {"select Edit3", "copy Edit3"}},
        {3, {"select Edit4", "copy Edit4"}},
        {4, {}},
        {-1, {}},
        {INT32_MIN, {}},
    };
    for (const Case& c : cases) {
        RecordingWindow window;
        window.input = "\x82\xA0\x41";
        window.flg = c.flg;
        RunConvertCommand(window);
        std::vector<std::string> expected = filled;
        expected.insert(expected.end(), c.copy.begin(), c.copy.end());
        EXPECT_EQ(window.calls, expected) << "Flg " << c.flg;
    }
}

TEST(ConvertCommand, ReportsWhetherTheClipboardTookTheRow) {
    struct Case {
        std::int32_t flg;
        bool clipboardTakes;
        bool reported;
    };
    // With no box chosen nothing is copied, so nothing failed.
    const Case cases[] = {{1, true, true}, {1, false, false}, {3, false, false}, {0, false, true}};
    for (const Case& c : cases) {
        RecordingWindow window;
        window.input = "A";
        window.flg = c.flg;
        window.clipboardTakes = c.clipboardTakes;
        EXPECT_EQ(RunConvertCommand(window), c.reported) << c.flg << " " << c.clipboardTakes;
    }
}

// Empty input is not skipped: the boxes are set to empty text, which removes an earlier result,
// and the chosen box is still selected and copied.
TEST(ConvertCommand, EmptyInputEmptiesTheBoxes) {
    RecordingWindow window;
    window.flg = 1;
    RunConvertCommand(window);
    EXPECT_EQ(window.calls,
              (std::vector<std::string>{"set Edit2 \"\"", "set Edit3 \"\"", "set Edit4 \"\"",
                                        "select Edit2", "copy Edit2"}));
}

} // namespace
} // namespace quillan
