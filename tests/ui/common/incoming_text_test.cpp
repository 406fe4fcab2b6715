#include "main_form_cases.h"

#include "quillan/ui/incoming_text.h"
#include "quillan/ui/replaced_note.h"

#include <gtest/gtest.h>

#include <optional>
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

// Only the "?" that came in become their variants, where each stands in the box now; a box that
// changed since, or an insertion whose place cannot be told, is left alone.
TEST(IncomingText, PutsVariantsInWhereTheFittedTextWent) {
    const IncomingText fitted = FitIncomingText(u"压力过高关", 0);
    EXPECT_EQ(fitted.withVariants, u"壓力過高?") << "关 has two forms and stays";
    EXPECT_EQ(fitted.variantsPut, "压 → 壓、过 → 過");
    EXPECT_EQ(FitIncomingText(u"😀é", 0).withVariants, u"") << "nothing to offer";
    EXPECT_EQ(FitIncomingText(u"压压", 0).variantsPut, "压 → 壓") << "each named once";

    const IncomingText question = FitIncomingText(u"压", 0);
    struct Case {
        const char* name;
        std::u16string_view before, after;
        const IncomingText& fitted;
        std::optional<std::u16string> put;
    };
    const Case cases[] = {
        {"into an empty box", u"", u"?力?高?", fitted, u"壓力過高?"},
        {"at the end", u"A?", u"A??力?高?", fitted, u"A?壓力過高?"},
        {"in the middle", u"AB", u"A?力?高?B", fitted, u"A壓力過高?B"},
        {"over a selection", u"AxyzB", u"A?力?高?B", fitted, u"A壓力過高?B"},
        {"over a selection the piece starts like", u"A?力B", u"A?力?高?B", fitted, u"A壓力過高?B"},
        {"the box changed since", u"AB", u"A?力?高?Bc", fitted, std::nullopt},
        {"the piece is gone", u"AB", u"AB", fitted, std::nullopt},
        {"shorter than the piece", u"", u"?", fitted, std::nullopt},
        {"beside a typed ?: which is which cannot be told", u"?", u"??", question, std::nullopt},
        {"a ? among others is one place", u"a", u"?a", question, u"壓a"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PutVariantsIn(c.before, c.after, c.fitted), c.put) << c.name;
}

} // namespace
} // namespace quillan::ui
