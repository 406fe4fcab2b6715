// Variants of a character that code page 932 holds, and the order they are suggested in.
#include "quillan/variants.h"

#include "quillan/char_info.h"
#include "quillan/cp932_text.h"
#include "quillan/utf8.h"
#include "variant_tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace quillan {
namespace {

using variants::VariantPair;

// AppendUtf8 adds to what the string already holds, so a fresh one yields the encoding of this
// character alone.
std::string Utf8(char32_t c) {
    std::string text;
    AppendUtf8(text, c);
    return text;
}

// Shows the glyph beside its code point in failure messages, since forms such as 崎 and 﨑 are hard
// to tell apart by eye.
std::string Named(char32_t c) {
    return Utf8(c) + " " + FormatCodePoint(c);
}

// The character's code page 932 bytes, where it converts without a problem.
std::optional<std::string> Cp932Of(char32_t c) {
    const Cp932Bytes converted = Utf8ToCp932(Utf8(c));
    if (!converted.ok()) return std::nullopt;
    return converted.bytes;
}

bool ShownByFanuc(char32_t c) {
    const std::optional<std::string> bytes = Cp932Of(c);
    // An empty optional ends the expression at its left operand, so *bytes is read only when there
    // is a value; a character without code page 932 bytes counts as not shown.
    return bytes && FanucCanShow(ClassifyCharacter(*bytes));
}

bool AnyCharacter(char32_t) {
    return true;
}

// Lists are compared as names so that a mismatch prints readable characters, not bare char32_t
// numbers.
std::vector<std::string> NamedAll(const std::vector<char32_t>& chars) {
    std::vector<std::string> names;
    for (const char32_t c : chars)
        names.push_back(Named(c));
    return names;
}

// All five variants of 㟢 are semantic, so level and code point decide: 埼, 崎 and 碕 are level 1 and
// come by code point. 嵜 (U+5D5C) has a lower code point than 碕 (U+7895) but is level 2 and follows
// it; 﨑 is in neither level and ends the list.
TEST(SuggestVariants, RanksByBestKindThenLevelThenCodePoint) {
    const struct {
        char32_t character;
        bool (*holds)(char32_t);
        std::vector<char32_t> expected;
        const char* why;
    } cases[] = {
        {U'压', AnyCharacter, {U'壓'}, "one traditional form; no Japanese form added"},
        {U'过', AnyCharacter, {U'過'}, "traditional and semantic at once: one entry"},
        {U'关', AnyCharacter, {U'關', U'関'}, "traditional before the Japanese form"},
        {U'启', AnyCharacter, {U'啓'}, "the traditional 啟 is not in code page 932"},
        {U'两', AnyCharacter, {U'兩', U'両'}, "the kind outranks level 1 (両)"},
        {U'摇', AnyCharacter, {U'搖', U'揺'}, "搖 is traditional and Z: ranks as traditional"},
        {U'并', AnyCharacter, {U'並', U'併', U'竝'}, "並 traditional and semantic, 併 traditional"},
        {U'回', AnyCharacter, {U'迴', U'廻', U'囘'}, "traditional, then semantic level 1, 2"},
        {U'㟢', AnyCharacter, {U'埼', U'崎', U'碕', U'嵜', U'﨑'}, "level 1, level 2, others"},
        {U'㟢', ShownByFanuc, {U'埼', U'崎', U'碕', U'嵜'}, "﨑 is an IBM extension"},
        {U'高', AnyCharacter, {U'髙'}, "a JIS X 0208 character asked anyway"},
        {U'高', ShownByFanuc, {}, "its only variant is an IBM extension"},
        {U'力', AnyCharacter, {}, "a JIS X 0208 character without variants"},
        {U'あ', AnyCharacter, {}, "no variants"},
        {U'A', AnyCharacter, {}, "no variants"},
    };
    for (const auto& c : cases) {
        // Whole lists are compared, so a missing, extra, repeated or misplaced variant fails the
        // case.
        EXPECT_EQ(NamedAll(SuggestVariants(c.character, c.holds)), NamedAll(c.expected))
            << Named(c.character) << ": " << c.why;
    }
}

TEST(SuggestVariants, AsksHoldsOfEachVariantAndKeepsOnlyWhatItAccepts) {
    std::vector<char32_t> asked;
    const std::vector<char32_t> suggested = SuggestVariants(U'关', [&](char32_t c) {
        asked.push_back(c);
        return c == U'関';
    });
    EXPECT_EQ(NamedAll(suggested), NamedAll({U'関'}));
    // The order of the questions is left open, so they are sorted first: 関 is U+95A2 and 關 is
    // U+95DC. A variant asked about twice would still fail, as duplicates stay in the list.
    std::sort(asked.begin(), asked.end());
    EXPECT_EQ(NamedAll(asked), NamedAll({U'関', U'關'}));

    EXPECT_TRUE(SuggestVariants(U'关', [](char32_t) { return false; }).empty());
}

// VariantsOf lists by ascending code point, without the ranking of SuggestVariants: 关 gives 関
// before 關 here, while the suggestions put 關 first. Several kinds of one variant are joined as
// bits in a single entry.
TEST(VariantsOf, GivesEachCharacterOnceWithAllItsKinds) {
    const struct {
        char32_t character;
        std::vector<Variant> expected;
    } cases[] = {
        {U'关', {{U'関', kJapaneseForm}, {U'關', kTraditional}}},
        {U'过', {{U'過', kTraditional | kSemantic}}},
        {U'摇', {{U'揺', kZ}, {U'搖', kTraditional | kSemantic | kZ}}},
        {U'㟢',
         {{U'埼', kSemantic},
          {U'崎', kSemantic},
          {U'嵜', kSemantic},
          {U'碕', kSemantic},
          {U'﨑', kSemantic}}},
        {U'力', {}},
    };
    for (const auto& c : cases) {
        const std::vector<Variant> variants = VariantsOf(c.character);
        // Must end the test on a mismatch, because the loop below indexes c.expected up to
        // variants.size().
        ASSERT_EQ(variants.size(), c.expected.size()) << Named(c.character);
        for (std::size_t i = 0; i < variants.size(); ++i) {
            EXPECT_EQ(Named(variants[i].codePoint), Named(c.expected[i].codePoint))
                << Named(c.character);
            // Unary plus promotes the bit set to int, so a failure prints a number even if the
            // field is as narrow as a character.
            EXPECT_EQ(+variants[i].kinds, +c.expected[i].kinds)
                << Named(c.character) << " → " << Named(variants[i].codePoint);
        }
    }
}

// A suggestion the user takes must come out of the control as the same character: no target
// may be one that code page 932 turns into another on the way back.
TEST(VariantTables, EveryVariantConvertsToCodePage932AndBackAsItself) {
    const struct {
        const char* name;
        std::span<const VariantPair> pairs;
        std::uint8_t allowedKinds;
    } tables[] = {
        {"Unihan", variants::UnihanVariantPairs(), kTraditional | kSemantic | kZ},
        {"Japanese forms", variants::JapaneseFormPairs(), kJapaneseForm},
    };
    for (const auto& table : tables) {
        // An empty table would pass the loop without checking anything.
        ASSERT_FALSE(table.pairs.empty()) << table.name;
        for (const VariantPair& pair : table.pairs) {
            const std::string where =
                std::string(table.name) + ": " + Named(pair.source) + " → " + Named(pair.target);
            EXPECT_NE(pair.source, pair.target) << where;
            EXPECT_NE(pair.kinds, 0) << where;
            // The complement keeps the bits outside the mask, so a Japanese form that also carried
            // kTraditional would fail here.
            EXPECT_EQ(pair.kinds & ~table.allowedKinds, 0) << where;
            const std::optional<std::string> bytes = Cp932Of(pair.target);
            ASSERT_TRUE(bytes) << where;
            const UnicodeText<char> back = Cp932ToUtf8(*bytes);
            // ok() alone would not do: a target that comes back as a different character also
            // converts without a problem, so the text is compared too.
            EXPECT_TRUE(back.ok() && back.text == Utf8(pair.target)) << where;
        }
    }
}

// The stored form: steps of three 7-bit groups (the second from the BMP into plane 3), a step
// of 0 for a second variant of the same character; and forms the generator never writes,
// refused.
TEST(PackedVariantPairs, UnpackStepsAcrossPlanesAndRefuseBrokenForms) {
    // 0x4E18 (kinds 2); +0x2C316 to 0x3112E (kinds 1); the same character again (kinds 5).
    constexpr std::uint8_t steps[] = {0xC2, 0xE1, 0x09, 0xB1, 0xB1, 0x58, 0x05};
    constexpr std::uint8_t high[] = {0x51, 0x95, 0x96};
    // Each target is split over the two arrays at the same index: 0x51 and 0x12 give 0x5112, 0x95
    // and 0xDC give 0x95DC.
    constexpr std::uint8_t low[] = {0x12, 0xDC, 0xA2};
    const variants::PackedVariantPairs packed{steps, high, low};
    EXPECT_TRUE(variants::IsWellFormed(packed));
    const std::vector<VariantPair> expected = {
        {0x4E18, 0x5112, 2}, {0x3112E, 0x95DC, 1}, {0x3112E, 0x96A2, 5}};
    const std::vector<VariantPair> unpacked = variants::Unpack(packed);
    ASSERT_EQ(unpacked.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(unpacked[i].source, expected[i].source) << i;
        EXPECT_EQ(unpacked[i].target, expected[i].target) << i;
        EXPECT_EQ(unpacked[i].kinds, expected[i].kinds) << i;
    }

    constexpr std::uint8_t cutStep[] = {0xC2, 0xE1, 0x09, 0xB1, 0xB1};
    // The added byte starts a fourth pair, for which high and low hold no target.
    constexpr std::uint8_t extraStep[] = {0xC2, 0xE1, 0x09, 0xB1, 0xB1, 0x58, 0x05, 0x01};
    // Differs from steps in the last byte alone: still a step of 0, but with no kind set.
    constexpr std::uint8_t noKinds[] = {0xC2, 0xE1, 0x09, 0xB1, 0xB1, 0x58, 0x00};
    constexpr std::uint8_t lowShort[] = {0x12, 0xDC};
    // With low unchanged, the two targets of 0x3112E become 0x96DC and then 0x95A2, falling where
    // they must rise.
    constexpr std::uint8_t descending[] = {0x51, 0x96, 0x95};
    const struct {
        const char* why;
        variants::PackedVariantPairs packed;
    } broken[] = {
        {"a step cut short", {cutStep, high, low}},
        {"a step with no variant", {extraStep, high, low}},
        {"a pair without kinds", {noKinds, high, low}},
        {"planes of two lengths", {steps, high, lowShort}},
        {"variants of one character out of order", {steps, descending, low}},
    };
    for (const auto& c : broken)
        EXPECT_FALSE(variants::IsWellFormed(c.packed)) << c.why;
}

TEST(JapaneseForms, AreJisX0208FormsOfCharactersTheControlLacksAndNoUnihanVariant) {
    const std::span<const VariantPair> unihan = variants::UnihanVariantPairs();
    for (const VariantPair& pair : variants::JapaneseFormPairs()) {
        const std::string where = Named(pair.source) + " → " + Named(pair.target);
        EXPECT_FALSE(ShownByFanuc(pair.source)) << where;
        const std::optional<std::string> bytes = Cp932Of(pair.target);
        ASSERT_TRUE(bytes) << where;
        const CharSet set = ClassifyCharacter(*bytes);
        // Narrower than having code page 932 bytes: an IBM extension such as 﨑 converts too, but
        // is in neither level.
        EXPECT_TRUE(set == CharSet::JisX0208Level1 || set == CharSet::JisX0208Level2) << where;
        // Kinds are left out of the comparison: the same source and target in both tables is a
        // repeat whatever the kinds. One source may still be in both with different targets, as 关
        // is with 關 and 関.
        const bool inUnihan = std::any_of(unihan.begin(), unihan.end(), [&](const VariantPair& u) {
            return u.source == pair.source && u.target == pair.target;
        });
        EXPECT_FALSE(inUnihan) << where << " repeats the generated table";
    }
}

} // namespace
} // namespace quillan
