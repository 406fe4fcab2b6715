// The tables against the converter they are generated from, glibc iconv's "CP932": every BMP
// code point, every single byte and every pair, each converted alone both ways.
#include "quillan/cp932_text.h"

#include <gtest/gtest.h>

#include <iconv.h>

#include <bit>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace quillan {
namespace {

// Runs the same input through glibc iconv and through the library's own conversions, then compares
// the bytes, the text and the reported problems. Each direction has its own iconv descriptor,
// which the fixture owns and checks before a test body may use it. UTF-16 passes to and from iconv
// as raw bytes in the machine's own order. Mismatches in the table-wide loops are collected and
// become one failure when the collector goes out of scope. Where iconv refuses an input it gives
// no details, so the tests themselves spell out the replacement and the problem the library must
// report.
class Iconv {
public:
    Iconv(const char* to, const char* from) : handle_(iconv_open(to, from)) {}
    ~Iconv() {
        if (valid()) iconv_close(handle_);
    }
    // A copy would close the same descriptor a second time.
    Iconv(const Iconv&) = delete;
    Iconv& operator=(const Iconv&) = delete;

    bool valid() const { return handle_ != reinterpret_cast<iconv_t>(-1); }

    // The whole input converted from the initial state, or nothing where iconv refuses any of it.
    std::optional<std::string> Run(const void* data, std::size_t size) const {
        // A null input puts the descriptor back into its initial state, so a refused input cannot
        // affect the next call.
        iconv(handle_, nullptr, nullptr, nullptr, nullptr);
        char* in = const_cast<char*>(static_cast<const char*>(data));
        std::size_t inLeft = size;
        // Ample for the few bytes each caller passes; output that did not fit would also come back
        // as a refusal.
        char out[64];
        char* outPtr = out;
        std::size_t outLeft = sizeof out;
        constexpr auto kFailed = static_cast<std::size_t>(-1);
        // An incomplete input fails too, so a lead byte on its own counts as refused.
        if (iconv(handle_, &in, &inLeft, &outPtr, &outLeft) == kFailed) return std::nullopt;
        // With null input and a real output buffer, iconv writes out whatever it still holds back.
        if (iconv(handle_, nullptr, nullptr, &outPtr, &outLeft) == kFailed) return std::nullopt;
        return std::string(out, outPtr);
    }

private:
    iconv_t handle_;
};

// The byte order is named because plain "UTF-16" would make iconv put a byte order mark before its
// output.
constexpr const char* kUtf16 = std::endian::native == std::endian::little ? "UTF-16LE" : "UTF-16BE";

std::string Hex(std::string_view bytes) {
    std::string hex;
    constexpr char digits[] = "0123456789ABCDEF";
    for (const char c : bytes) {
        // Where char is signed, a byte such as 82 is negative and would index outside the digits
        // without this cast.
        const auto b = static_cast<unsigned char>(c);
        hex += digits[b >> 4];
        hex += digits[b & 15];
    }
    return hex;
}

std::u16string Utf16Of(const std::string& bytes) {
    std::u16string text(bytes.size() / 2, u'\0');
    std::memcpy(text.data(), bytes.data(), text.size() * 2);
    return text;
}

// Expects a code point that is no surrogate, since it does not check. U+3042 takes the three-byte
// branch and gives E3 81 82.
std::string Utf8Of(char32_t c) {
    if (c < 0x80) return std::string(1, static_cast<char>(c));
    if (c < 0x800) return {static_cast<char>(0xC0 | c >> 6), static_cast<char>(0x80 | (c & 0x3F))};
    if (c < 0x10000) {
        return {static_cast<char>(0xE0 | c >> 12), static_cast<char>(0x80 | (c >> 6 & 0x3F)),
                static_cast<char>(0x80 | (c & 0x3F))};
    }
    return {static_cast<char>(0xF0 | c >> 18), static_cast<char>(0x80 | (c >> 12 & 0x3F)),
            static_cast<char>(0x80 | (c >> 6 & 0x3F)), static_cast<char>(0x80 | (c & 0x3F))};
}

// The gap from A0 to DF holds the half-width katakana, which are single bytes.
bool IsLeadByte(unsigned b) {
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

// Differences are gathered and shown together, a few at most, rather than one failure each.
class Differences {
public:
    void Add(const std::string& text) {
        // Only the stored texts are capped; the count goes on, so the failure still shows the true
        // total.
        if (texts_.size() < 20) texts_.push_back(text);
        ++count_;
    }
    ~Differences() {
        std::string all;
        for (const std::string& text : texts_)
            all += text + "\n";
        // EXPECT rather than ASSERT, because a fatal assertion returns from its function and
        // cannot be used in a destructor.
        EXPECT_EQ(count_, 0) << all;
    }

private:
    std::vector<std::string> texts_;
    int count_ = 0;
};

class IconvOracle : public testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so Run never sees an invalid
        // descriptor.
        ASSERT_TRUE(toCp932_.valid() && fromCp932_.valid()) << "glibc has no CP932 converter";
    }

    Iconv toCp932_{"CP932", kUtf16};
    Iconv fromCp932_{kUtf16, "CP932"};
};

TEST_F(IconvOracle, EncodesEveryBmpCodePointAsIconvDoes) {
    Differences differences;
    int mapped = 0;
    for (char32_t c = 0; c < 0x10000; ++c) {
        // Surrogates are no characters and have no valid UTF-8 form; the next test takes them.
        if (c >= 0xD800 && c <= 0xDFFF) continue;
        const char16_t unit = static_cast<char16_t>(c);
        const std::optional<std::string> theirs = toCp932_.Run(&unit, 2);
        const Cp932Bytes fromUtf16 = Utf16ToCp932(std::u16string(1, unit));
        const std::string utf8 = Utf8Of(c);
        const Cp932Bytes fromUtf8 = Utf8ToCp932(utf8);
        const bool same =
            theirs ? fromUtf16.ok() && fromUtf16.bytes == *theirs
                   : fromUtf16.bytes == "?" &&
                         fromUtf16.problems ==
                             std::vector<TextProblem>{{TextProblemKind::Unmappable, 0, 1, c}};
        // The bytes are held against the UTF-16 result, and so indirectly against iconv. Problem
        // lengths count input units: a refused U+00E9 has length 1 in UTF-16 but 2 in UTF-8.
        const bool sameFromUtf8 =
            fromUtf8.bytes == fromUtf16.bytes &&
            (theirs ? fromUtf8.ok()
                    : fromUtf8.problems == std::vector<TextProblem>{
                                               {TextProblemKind::Unmappable, 0, utf8.size(), c}});
        if (!same || !sameFromUtf8) {
            differences.Add(
                "U+" + Hex(std::string{static_cast<char>(c >> 8), static_cast<char>(c & 0xFF)}) +
                ": iconv " + (theirs ? Hex(*theirs) : "refuses") + ", ours " +
                Hex(fromUtf16.bytes) + " from UTF-16, " + Hex(fromUtf8.bytes) + " from UTF-8");
        }
        mapped += theirs.has_value();
    }
    // If both sides refused everything, the loop would find no difference; this floor rules that
    // out.
    EXPECT_GT(mapped, 9000);
}

TEST_F(IconvOracle, SurrogatesAndCharactersBeyondTheBmpHaveNoCode) {
    for (char16_t unit = 0xD800; unit <= 0xDFFF; ++unit) {
        EXPECT_FALSE(toCp932_.Run(&unit, 2)) << std::hex << int{unit};
        const Cp932Bytes ours = Utf16ToCp932(std::u16string(1, unit));
        // A lone surrogate is Malformed with code point 0, not Unmappable with its own value.
        EXPECT_EQ(ours.problems, (std::vector<TextProblem>{{TextProblemKind::Malformed, 0, 1, 0}}));
    }
    // Every plane, every low byte, a few thousand code points in all, and the tag characters.
    std::vector<char32_t> beyond;
    // A step of 0x101 moves the low byte on by one each time, so 256 steps pass through all its
    // values.
    for (char32_t c = 0x10000; c <= 0x10FFFF; c += 0x101)
        beyond.push_back(c);
    // Ends one past the last tag character, so the edge of the special case below is checked as
    // well.
    for (char32_t c = 0xE0000; c <= 0xE0080; ++c)
        beyond.push_back(c);
    for (const char32_t c : beyond) {
        // U+1F600 becomes D83D DE00. The low half needs no subtraction, as the low ten bits of
        // 0x10000 are zero.
        const char16_t pair[2] = {static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)),
                                  static_cast<char16_t>(0xDC00 + (c & 0x3FF))};
        // glibc drops the tag characters U+E0000-U+E007F without a word; they are reported here
        // like any other character without a code.
        const bool tag = c >= 0xE0000 && c <= 0xE007F;
        const std::optional<std::string> theirs = toCp932_.Run(pair, 4);
        EXPECT_EQ(theirs, tag ? std::optional<std::string>("") : std::nullopt)
            << std::hex << static_cast<unsigned>(c);
        EXPECT_EQ(Utf16ToCp932(std::u16string(pair, 2)).problems,
                  (std::vector<TextProblem>{{TextProblemKind::Unmappable, 0, 2, c}}));
    }
}

TEST_F(IconvOracle, DecodesEverySingleByteAsIconvDoes) {
    Differences differences;
    for (unsigned b = 0; b < 256; ++b) {
        const std::string byte(1, static_cast<char>(b));
        const std::optional<std::string> theirs = fromCp932_.Run(byte.data(), 1);
        const UnicodeText<char16_t> ours = Cp932ToUtf16(byte);
        // A lead byte alone is refused by iconv as incomplete and must give one U+FFFD here, with
        // a problem of length 1.
        const bool same = theirs ? ours.ok() && ours.text == Utf16Of(*theirs)
                                 : ours.text == u"\uFFFD" &&
                                       ours.problems == std::vector<TextProblem>{
                                                            {TextProblemKind::Malformed, 0, 1, 0}};
        if (!same) differences.Add(Hex(byte) + (theirs ? " decodes" : " does not decode"));
    }
}

// An unassigned pair is one malformed piece when its second byte could be a trail byte; else the
// lead byte alone is, and the second byte is read afresh.
TEST_F(IconvOracle, DecodesEveryPairAsIconvDoes) {
    Differences differences;
    int mapped = 0;
    for (unsigned lead = 0; lead < 256; ++lead) {
        // After any other first byte the two bytes are read separately, which the single-byte test
        // covers.
        if (!IsLeadByte(lead)) continue;
        for (unsigned trail = 0; trail < 256; ++trail) {
            const std::string pair{static_cast<char>(lead), static_cast<char>(trail)};
            const std::optional<std::string> theirs = fromCp932_.Run(pair.data(), 2);
            const UnicodeText<char16_t> ours = Cp932ToUtf16(pair);
            bool same = false;
            if (theirs) {
                // The size check makes sure that the pair became one character and not two.
                same = ours.ok() && ours.text == Utf16Of(*theirs) && ours.text.size() == 1;
                ++mapped;
            } else {
                const bool canTrail =
                    (trail >= 0x40 && trail <= 0x7E) || (trail >= 0x80 && trail <= 0xFC);
                // 85 40 is one problem of length 2, while 81 20 is one of length 1 followed by a
                // decoded space.
                const std::size_t length = canTrail ? 2 : 1;
                std::u16string text = u"\uFFFD";
                std::vector<TextProblem> problems{{TextProblemKind::Malformed, 0, length, 0}};
                if (!canTrail) {
                    const UnicodeText<char16_t> rest = Cp932ToUtf16(pair.substr(1));
                    text += rest.text;
                    for (TextProblem problem : rest.problems) {
                        // Offsets in the rest count from the second byte, so they move by one to
                        // count from the pair's start. For 81 FF the problems stand at 0 and 1.
                        ++problem.offset;
                        problems.push_back(problem);
                    }
                }
                same = ours.text == text && ours.problems == problems;
            }
            if (!same) differences.Add(Hex(pair) + (theirs ? " decodes" : " does not decode"));
        }
    }
    EXPECT_GT(mapped, 9000);
}

// Decoding a pair and encoding the character again gives the code iconv gives: the pair itself,
// or for a duplicate the code that is preferred.
TEST_F(IconvOracle, EveryPairComesBackAsIconvBringsItBack) {
    Differences differences;
    for (unsigned lead = 0; lead < 256; ++lead) {
        if (!IsLeadByte(lead)) continue;
        for (unsigned trail = 0x40; trail <= 0xFC; ++trail) {
            const std::string pair{static_cast<char>(lead), static_cast<char>(trail)};
            const std::optional<std::string> decoded = fromCp932_.Run(pair.data(), 2);
            // Unassigned pairs have no character to bring back; the test before this one checks
            // them.
            if (!decoded) continue;
            const std::optional<std::string> theirs =
                toCp932_.Run(decoded->data(), decoded->size());
            // The library encodes its own decoded text, not iconv's, so a fault in either step
            // shows. ED 40, for example, has to come back as FA 5C.
            const Cp932Bytes ours = Utf16ToCp932(Cp932ToUtf16(pair).text);
            // The test for a missing iconv result comes first, as the last comparison dereferences
            // it.
            if (!theirs || !ours.ok() || ours.bytes != *theirs) {
                differences.Add(Hex(pair) + ": iconv gives " + (theirs ? Hex(*theirs) : "none") +
                                ", ours " + Hex(ours.bytes));
            }
        }
    }
}

} // namespace
} // namespace quillan
