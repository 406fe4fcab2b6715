/*
 * Converts text between code page 932 and UTF-8 or UTF-16 with iconv, writing a replacement and
 * recording a problem wherever iconv refuses the input. Each conversion function fetches its
 * thread's descriptor, freshly reset, and passes it to Convert with a growth factor, the target's
 * replacement text and the source's scanner. Problem offsets count input code units, so
 * Utf8CharCount can turn a UTF-8 offset into a number of characters.
 */
#include "quillan/cp932_text.h"

#include "unicode_scan.h"

#include <bit>
#include <cerrno>
#include <cstring>
#include <iconv.h>
#include <stdexcept>
#include <string>

namespace quillan {

namespace {

constexpr const char* kCp932 = "CP932";
constexpr const char* kUtf8 = "UTF-8";
// The byte order is spelled out because char16_t units pass through iconv as raw bytes; plain
// UTF-16 would bring a byte order mark into play.
constexpr const char* kUtf16 = std::endian::native == std::endian::little ? "UTF-16LE" : "UTF-16BE";

// One iconv descriptor per direction and thread, opened on first use and closed when the thread
// ends: iconv_open is far dearer than a short conversion, and a descriptor is not thread-safe.
class Converter {
public:
    Converter(const char* to, const char* from) : handle_(iconv_open(to, from)) {
        // Throwing here leaves the object unconstructed, so the destructor never closes an invalid
        // handle, and the thread's next call tries to open it again.
        if (handle_ == kInvalid) {
            throw std::runtime_error(std::string("iconv cannot convert from ") + from + " to " +
                                     to + ": " + std::strerror(errno));
        }
    }
    ~Converter() { iconv_close(handle_); }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    iconv_t get() const {
        iconv(handle_, nullptr, nullptr, nullptr, nullptr); // back to the initial state
        return handle_;
    }

private:
    static inline const iconv_t kInvalid = reinterpret_cast<iconv_t>(-1);
    iconv_t handle_;
};

iconv_t Utf8ToCp932Converter() {
    thread_local Converter converter(kCp932, kUtf8);
    return converter.get();
}
iconv_t Utf16ToCp932Converter() {
    thread_local Converter converter(kCp932, kUtf16);
    return converter.get();
}
iconv_t Cp932ToUtf8Converter() {
    thread_local Converter converter(kUtf8, kCp932);
    return converter.get();
}
iconv_t Cp932ToUtf16Converter() {
    thread_local Converter converter(kUtf16, kCp932);
    return converter.get();
}

// Runs iconv over the whole input. Where it stops on a character it cannot convert, `scan` tells
// what stands there; the problem is recorded, `replacement` is written in its place, and the
// conversion goes on after it.
template <typename InUnit, typename OutString, typename Scan>
std::vector<TextProblem> Convert(iconv_t cd, std::basic_string_view<InUnit> input, OutString& out,
                                 std::size_t maxOutUnitsPerInUnit,
                                 std::basic_string_view<typename OutString::value_type> replacement,
                                 Scan scan) {
    using OutUnit = typename OutString::value_type;
    std::vector<TextProblem> problems;
    out.resize(input.size() * maxOutUnitsPerInUnit + replacement.size());

    char* in = const_cast<char*>(reinterpret_cast<const char*>(input.data()));
    // iconv counts bytes while problems count units: with 6 UTF-16 units and 8 bytes left, the
    // offset is (12 - 8) / 2 = 2.
    std::size_t inLeft = input.size() * sizeof(InUnit);
    std::size_t outUsed = 0; // bytes
    while (inLeft > 0) {
        // Taken afresh on each pass, since a resize may have moved the buffer.
        char* outPtr = reinterpret_cast<char*>(out.data()) + outUsed;
        std::size_t outLeft = out.size() * sizeof(OutUnit) - outUsed;
        const std::size_t result = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
        outUsed = static_cast<std::size_t>(outPtr - reinterpret_cast<char*>(out.data()));
        if (result != static_cast<std::size_t>(-1)) break;
        // iconv has already advanced in and inLeft past what it wrote, so the retry resumes there
        // with more room.
        if (errno == E2BIG) {
            out.resize(out.size() * 2 + 16);
            continue;
        }
        // EILSEQ (cannot convert here) or EINVAL (the input ends inside a character).
        const std::size_t offset = (input.size() * sizeof(InUnit) - inLeft) / sizeof(InUnit);
        // EILSEQ alone does not tell broken input from a valid character without a counterpart.
        // The scanned length is at least 1, which keeps the loop moving forward.
        const detail::ScannedChar found = scan(input, offset);
        problems.push_back(
            {found.wellFormed ? TextProblemKind::Unmappable : TextProblemKind::Malformed, offset,
             found.length, found.wellFormed ? found.codePoint : 0});
        const std::size_t skip = found.length * sizeof(InUnit);
        in += skip;
        inLeft -= skip;
        const std::size_t needed = outUsed + replacement.size() * sizeof(OutUnit);
        // Growing once is enough: outUsed never exceeds the old size, so the new size holds the
        // whole replacement.
        if (needed > out.size() * sizeof(OutUnit)) out.resize(out.size() * 2 + replacement.size());
        std::memcpy(reinterpret_cast<char*>(out.data()) + outUsed, replacement.data(),
                    replacement.size() * sizeof(OutUnit));
        outUsed = needed;
    }
    out.resize(outUsed / sizeof(OutUnit));
    return problems;
}

constexpr std::string_view kCp932ReplacementText{&kCp932Replacement, 1};
constexpr std::string_view kUtf8ReplacementText = "\xEF\xBF\xBD";
constexpr std::u16string_view kUtf16ReplacementText = u"\uFFFD";

} // namespace

Cp932Bytes Utf8ToCp932(std::string_view utf8) {
    Cp932Bytes result;
    result.problems = Convert(Utf8ToCp932Converter(), utf8, result.bytes, 2, kCp932ReplacementText,
                              detail::ScanUtf8);
    return result;
}

Cp932Bytes Utf16ToCp932(std::u16string_view utf16) {
    Cp932Bytes result;
    result.problems = Convert(Utf16ToCp932Converter(), utf16, result.bytes, 2,
                              kCp932ReplacementText, detail::ScanUtf16);
    return result;
}

// A single byte can need three: the half-width katakana B1 becomes U+FF71, which is EF BD B1 in
// UTF-8.
UnicodeText<char> Cp932ToUtf8(std::string_view cp932) {
    UnicodeText<char> result;
    result.problems = Convert(Cp932ToUtf8Converter(), cp932, result.text, 3, kUtf8ReplacementText,
                              detail::ScanCp932);
    return result;
}

UnicodeText<char16_t> Cp932ToUtf16(std::string_view cp932) {
    UnicodeText<char16_t> result;
    result.problems = Convert(Cp932ToUtf16Converter(), cp932, result.text, 1, kUtf16ReplacementText,
                              detail::ScanCp932);
    return result;
}

// Counts the characters that start before offset, taking a malformed piece as one. With a
// three-byte character between two ASCII letters, offset 4 gives 2, and so does offset 2, which
// lies inside the character.
std::size_t Utf8CharCount(std::string_view utf8, std::size_t offset) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < offset && i < utf8.size(); ++count) {
        i += detail::ScanUtf8(utf8, i).length;
    }
    return count;
}

} // namespace quillan
