#include "main_form_cases.h"

#include "quillan/ui/incoming_text.h"
#include "quillan/ui/replaced_note.h"

#include <gtest/gtest.h>

#include <string>

namespace quillan::ui {
namespace {

TEST(IncomingText, KeepsTheFirstLineWithWhatCodePage932LacksAsQuestionMarks) {
    for (const cases::Incoming& c : cases::kIncoming) {
        const IncomingText fitted = FitIncomingText(c.text, c.text.size());
        EXPECT_EQ(fitted.text, c.kept) << c.name;
        EXPECT_EQ(fitted.changed, c.kept != c.text) << c.name;
        EXPECT_LE(fitted.caret, fitted.text.size()) << c.name;
    }
}

TEST(IncomingText, NamesWhatWentAndMovesTheCaretWithTheText) {
    const IncomingText fitted = FitIncomingText(u"😀aé😀\r\n😃", 3); // the caret after "a"
    EXPECT_EQ(fitted.text, u"?a??");
    EXPECT_EQ(fitted.caret, 2u);
    EXPECT_EQ(fitted.note, ReplacedNote({u"😀", u"é", u"😀"})); // the line after the break: gone
    EXPECT_TRUE(fitted.changed);

    const IncomingText asItCame = FitIncomingText(u"あA", 1);
    EXPECT_EQ(asItCame.text, u"あA");
    EXPECT_EQ(asItCame.caret, 1u);
    EXPECT_FALSE(asItCame.changed);
    EXPECT_EQ(asItCame.note, "");
}

// Simplified Chinese pasted: the box cannot hold 压 or 过, and the note names the forms that it
// and a FANUC control can (关 has two).
TEST(IncomingText, NamesTheFormsThatJisX0208HoldsOfWhatWent) {
    const IncomingText fitted = FitIncomingText(u"压力过高关", 0);
    EXPECT_EQ(fitted.text, u"?力?高?");
    EXPECT_EQ(fitted.note, "コードページ932にない文字を「?」にしました: 压 U+538B (压 → 壓)、"
                           "过 U+8FC7 (过 → 過)、关 U+5173 (关 → 關, 関)");
}

} // namespace
} // namespace quillan::ui
