// Caret stops and word moves of the one-line edit box.
#include "caret_stops.h"

#include <gtest/gtest.h>

#include <string>

namespace quillan::win32 {
namespace {

// U+1F600 as its surrogate pair.
const std::wstring kFace = L"\xD83D\xDE00";

TEST(CaretStopsTest, ASurrogatePairIsOneStep) {
    const std::wstring text = L"a" + kFace + L"b"; // a, the pair at 1-2, b at 3
    struct Case {
        std::size_t pos, next, previous, atOrBefore;
    };
    const Case cases[] = {
        {0, 1, 0, 0}, {1, 3, 0, 1}, {2, 3, 0, 1}, {3, 4, 1, 3}, {4, 4, 3, 4}, {9, 4, 3, 4},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NextCaretStop(text, c.pos), c.next) << c.pos;
        EXPECT_EQ(PreviousCaretStop(text, c.pos), c.previous) << c.pos;
        EXPECT_EQ(CaretStopAtOrBefore(text, c.pos), c.atOrBefore) << c.pos;
    }
    EXPECT_FALSE(IsCaretStop(text, 2));
    EXPECT_TRUE(IsCaretStop(kFace + kFace, 2)); // between two pairs
    EXPECT_EQ(NextCaretStop(kFace + kFace, 0), 2u);
}

TEST(CaretStopsTest, WordMovesStopWhereTheKindOfCharacterChanges) {
    struct Case {
        std::wstring text;
        std::size_t pos, next, previous;
    };
    const Case cases[] = {
        // Code rows: groups with the blank after each.
        {L"82A0 41 3F ", 0, 5, 0},
        {L"82A0 41 3F ", 2, 5, 0},
        {L"82A0 41 3F ", 5, 8, 0},
        {L"82A0 41 3F ", 7, 8, 5},
        {L"82A0 41 3F ", 11, 11, 8},
        // Kanji, hiragana, katakana, letters and punctuation are words of their own.
        {L"漢字かなカナABC。終", 0, 2, 0},
        {L"漢字かなカナABC。終", 2, 4, 0},
        {L"漢字かなカナABC。終", 4, 6, 2},
        {L"漢字かなカナABC。終", 6, 9, 4},
        {L"漢字かなカナABC。終", 9, 10, 6},
        {L"漢字かなカナABC。終", 11, 11, 10},
        // The ideographic space is a blank; half-width katakana are katakana.
        {L"日本\x3000ｶﾀｶﾅ", 0, 3, 0},
        {L"日本\x3000ｶﾀｶﾅ", 7, 7, 3},
        {L"a.b", 1, 2, 0},
        {L"", 0, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NextWordStart(c.text, c.pos), c.next) << c.pos;
        EXPECT_EQ(PreviousWordStart(c.text, c.pos), c.previous) << c.pos;
    }
}

TEST(CaretStopsTest, ADoubleClickTakesTheWordWithoutItsBlanks) {
    struct Case {
        std::wstring text;
        std::size_t pos;
        TextSpan word;
    };
    const Case cases[] = {
        {L"82A0 41 3F", 2, {0, 4}},   {L"82A0 41 3F", 4, {4, 5}},       {L"82A0 41 3F", 6, {5, 7}},
        {L"82A0 41 3F", 10, {8, 10}}, // past the end: the last word
        {L"漢字かな", 3, {2, 4}},     {L"a" + kFace + L"b", 2, {0, 4}}, {L"", 0, {0, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WordAt(c.text, c.pos), c.word) << c.pos;
}

} // namespace
} // namespace quillan::win32
