// What the input box keeps of a text: characters outside code page 932 become "?".
#include "quillan/cp932_fit.h"

#include <gtest/gtest.h>

namespace quillan {
namespace {

struct FitCase {
    const char* name;
    std::u16string text;
    std::size_t caret;
    std::u16string fitted;
    std::size_t fittedCaret;
};

TEST(FitUtf16ToCp932, ReplacesWhatCodePage932CannotHoldAndKeepsTheCaretInPlace) {
    const FitCase cases[] = {
        {"fits", u"あA〜", 3, u"あA〜", 3},
        {"empty", u"", 0, u"", 0},
        // 😀 takes two UTF-16 units and becomes one "?": a caret after it moves left by one.
        {"pair before caret", u"あ😀A", 4, u"あ?A", 3},
        {"pair after caret", u"あ😀A", 1, u"あ?A", 1},
        {"two pairs", u"😀😀", 4, u"??", 2},
        // A character of the BMP that code page 932 lacks keeps its one unit.
        {"unmappable in the BMP", u"A\u00E9B", 3, u"A?B", 3},
        {"lone surrogate", std::u16string{u'A', char16_t{0xD800}, u'B'}, 3, u"A?B", 3},
        // A kana with a separate sound mark becomes the one character; a mark that makes none
        // with the kana before it is a character code page 932 lacks.
        {"voiced mark", u"カ\u3099x", 3, u"ガx", 2},
        {"semi-voiced mark", u"ハ\u309Aハ\u3099", 1, u"パバ", 1},
        {"mark without a pair", u"か\u309A", 2, u"か?", 2},
        {"composed with a lack", u"カ\u3099😀", 4, u"ガ?", 2},
    };
    for (const FitCase& c : cases) {
        const Cp932FittedText fitted = FitUtf16ToCp932(c.text, c.caret);
        EXPECT_EQ(fitted.text, c.fitted) << c.name;
        EXPECT_EQ(fitted.caret, c.fittedCaret) << c.name;
        EXPECT_EQ(fitted.changed, c.text != c.fitted) << c.name;
    }
    // What became each "?" is told, as it came.
    EXPECT_EQ(FitUtf16ToCp932(u"a😀éカ\u3099", 0).replaced,
              (std::vector<std::u16string>{u"😀", u"é"}));
}

} // namespace
} // namespace quillan
