/*
 * Checks which characters a profile holds and how text is fitted to one. The first tests ask the
 * two built-in profiles and one read from a character list about single characters, and one test
 * compares CharSetOf with the class of the code page 932 bytes over the whole 16-bit range. The
 * last test joins the parts: ReplaceVariants takes the profile and SuggestFor, and changes a
 * character only when the profile lacks it and exactly one suggestion remains.
 */
#include "quillan/char_info.h"
#include "quillan/cp932_text.h"
#include "quillan/error.h"
#include "quillan/profile.h"
#include "quillan/utf8.h"
#include "quillan/variant_text.h"
#include "quillan/variants.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace quillan {
namespace {

TEST(Profile, TheDefaultHoldsWhatAFanucControlShows) {
    const Profile jis0208;
    EXPECT_TRUE(jis0208.IsDefault());
    EXPECT_EQ(jis0208.Name(), "jis0208");
    for (const char32_t held : {U'A', U'ｱ', U'あ', U'亜', U'腕', U'～'})
        EXPECT_TRUE(jis0208.Holds(held)) << static_cast<unsigned>(held);
    // NEC row 13, IBM extensions, user-defined, and what code page 932 lacks.
    for (const char32_t outside : {U'①', U'髙', U'\uE000', U'压', U'😀'})
        EXPECT_FALSE(jis0208.Holds(outside)) << static_cast<unsigned>(outside);
}

TEST(Profile, Iso840HoldsTheTapeSetOnly) {
    const Profile iso840 = Profile::Iso840();
    EXPECT_EQ(iso840.Name(), "iso840");
    // The view ends before the literal's closing zero, which a loop over the array itself would
    // also test.
    for (const char32_t c : std::u32string_view(U"AZ09 %()+,-./:#*="))
        EXPECT_TRUE(iso840.Holds(c)) << static_cast<unsigned>(c);
    for (const char32_t c : std::u32string_view(U"az$!¥\\ｱあ\t"))
        EXPECT_FALSE(iso840.Holds(c)) << static_cast<unsigned>(c);
}

TEST(Profile, ACharacterListHoldsItsCharactersAndBlanks) {
    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"UTF-8", "主軸\r\n停止 A"},
        {"UTF-8 with a BOM", "\xEF\xBB\xBF主軸\t停止A"},
        {"code page 932", "\x8E\xE5\x8E\xB2\r\n\x92\xE2\x8E\x7E A"},
        {"repeats", "主主軸軸停止停止AA"},
    };
    for (const Case& c : cases) {
        const Profile list = Profile::FromCharacterList(c.bytes, "list.txt");
        EXPECT_EQ(list.kind(), Profile::Kind::CharacterList);
        // The list comes back in code point order, without repeats or blanks. Spaces are held all
        // the same, even in the last case, whose bytes have none, while a tab is not held even
        // where the file has one.
        EXPECT_EQ(list.Characters(), (std::vector<char32_t>{U'A', U'主', U'停', U'止', U'軸'}))
            << c.name;
        for (const char32_t held : {U'主', U'A', U' ', U'\u3000'})
            EXPECT_TRUE(list.Holds(held)) << c.name;
        for (const char32_t outside : {U'中', U'a', U'\t'})
            EXPECT_FALSE(list.Holds(outside)) << c.name;
    }
    // A list of nothing but blanks is an error, not an empty profile.
    EXPECT_THROW(Profile::FromCharacterList(" \r\n\t\u3000", "blank.txt"), Error);
    EXPECT_THROW(Profile::FromCharacterList("\xFF\xFE", "binary.txt"), Error);
}

// A character's set, asked of the character alone, is the one its code page 932 bytes give.
TEST(Profile, ACharactersSetIsTheOneItsBytesGive) {
    for (char32_t c = 1; c < 0x10000; ++c) {
        // Surrogates are no characters and have no UTF-8 form, so they are left out here and one
        // is checked after the loop.
        if (c >= 0xD800 && c < 0xE000) continue;
        std::string utf8;
        AppendUtf8(utf8, c);
        const Cp932Bytes bytes = Utf8ToCp932(utf8);
        const CharSet expected = bytes.ok() ? ClassifyCharacter(bytes.bytes) : CharSet::Unassigned;
        ASSERT_EQ(CharSetOf(c), expected) << std::hex << static_cast<std::uint32_t>(c);
    }
    EXPECT_EQ(CharSetOf(0xD800), CharSet::Unassigned);
    EXPECT_EQ(CharSetOf(0x20B9F), CharSet::Unassigned); // 𠮟: beyond what code page 932 holds
}

TEST(Profile, TheBuiltInNamesAreTheOnlyOnesThatAreNoFile) {
    EXPECT_TRUE(BuiltInProfile("jis0208")->IsDefault());
    EXPECT_EQ(BuiltInProfile("iso840")->kind(), Profile::Kind::Iso840);
    // Case counts: "ISO840" is not the built-in name.
    for (const char* file : {"ISO840", "list.txt", ""})
        EXPECT_FALSE(BuiltInProfile(file)) << file;
}

TEST(VariantText, ReplacesOnlyACharacterWithOneVariantTheProfileHolds) {
    const Profile jis0208;
    const VariantText text = ReplaceVariants("压力过高 关 OK \xFF", jis0208, &SuggestFor);
    EXPECT_EQ(text.text, "壓力過高 关 OK \xFF"); // malformed bytes pass as they are
    ASSERT_EQ(text.replaced.size(), 2u);
    EXPECT_EQ(text.replaced[0].offset, 0u);
    EXPECT_EQ(text.replaced[0].from, U'压');
    // Offsets count bytes: 压 and 力 take three each, so 过 starts at 6.
    EXPECT_EQ(text.replaced[1].offset, 6u);
    ASSERT_EQ(text.ambiguous.size(), 1u);
    EXPECT_EQ(text.ambiguous[0].from, U'关');
    EXPECT_EQ(DescribeSuggestions(U'压', text.replaced[0].to), "压 → 壓");

    // What the profile holds stays, whatever its variants.
    EXPECT_TRUE(ReplaceVariants("力高壓", jis0208, &SuggestFor).replaced.empty());
    EXPECT_TRUE(SuggestFor(U'高', jis0208).empty());
    // A list profile takes only its own characters.
    const Profile list = Profile::FromCharacterList("関", "list.txt");
    // The list holds just one of the variants of 关, so the character that was ambiguous above is
    // now replaced.
    EXPECT_EQ(SuggestFor(U'关', list), std::vector<char32_t>{U'関'});
    EXPECT_EQ(ReplaceVariants("关", list, &SuggestFor).text, "関");
}

} // namespace
} // namespace quillan
