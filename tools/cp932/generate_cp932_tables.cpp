// Writes the code page 932 tables (src/cp932/cp932_tables.cpp) from glibc iconv's "CP932":
// every single byte and every lead/trail pair decoded, every BMP code point encoded, each alone.
// It also checks what the text layer takes for granted (ASCII maps to itself, a code's first
// byte tells its length, mapped trail bytes fit a table row) and fails if glibc breaks any of it.
//
// Usage: generate_cp932_tables OUTPUT-FILE   (scripts/generate-cp932-tables builds and runs it)
#include "cp932_tables.h"

#include <array>
#include <bit>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <gnu/libc-version.h>
#include <iconv.h>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace quillan::cp932;

[[noreturn]] void Fail(const std::string& message) {
    std::cerr << "generate_cp932_tables: " << message << '\n';
    std::exit(1);
}

std::string Hex(unsigned value, int digits) {
    char text[16];
    std::snprintf(text, sizeof text, "%0*X", digits, value);
    return text;
}

std::string BytesHex(std::string_view bytes) {
    std::string hex;
    for (const char c : bytes)
        hex += Hex(static_cast<unsigned char>(c), 2);
    return hex;
}

struct Converted {
    int error = 0;             // 0, EILSEQ (cannot convert) or EINVAL (input ends too early)
    std::size_t consumed = 0;  // input bytes converted before the error
    std::u32string characters; // for decoding
    std::string bytes;         // for encoding
};

// One iconv conversion of a whole, short input, from the initial state.
class Converter {
public:
    Converter(const char* to, const char* from) : handle_(iconv_open(to, from)) {
        if (handle_ == reinterpret_cast<iconv_t>(-1)) {
            Fail(std::string("iconv_open(") + to + ", " + from + "): " + std::strerror(errno));
        }
    }
    ~Converter() { iconv_close(handle_); }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    Converted Run(std::string_view input) const {
        iconv(handle_, nullptr, nullptr, nullptr, nullptr);
        char out[64];
        char* in = const_cast<char*>(input.data());
        std::size_t inLeft = input.size();
        char* outPtr = out;
        std::size_t outLeft = sizeof out;
        Converted result;
        if (iconv(handle_, &in, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1)) {
            result.error = errno;
            if (result.error != EILSEQ && result.error != EINVAL) {
                Fail("iconv on " + BytesHex(input) + ": " + std::strerror(result.error));
            }
        } else if (iconv(handle_, nullptr, nullptr, &outPtr, &outLeft) ==
                   static_cast<std::size_t>(-1)) {
            Fail("iconv flush after " + BytesHex(input) + ": " + std::strerror(errno));
        }
        result.consumed = input.size() - inLeft;
        result.bytes.assign(out, outPtr);
        return result;
    }

private:
    iconv_t handle_;
};

static_assert(std::endian::native == std::endian::little, "UTF-32LE is read as native char32_t");

Converted Decode(const Converter& fromCp932, std::string_view bytes) {
    Converted result = fromCp932.Run(bytes);
    if (result.bytes.size() % 4 != 0) Fail("odd UTF-32 output for " + BytesHex(bytes));
    result.characters.resize(result.bytes.size() / 4);
    std::memcpy(result.characters.data(), result.bytes.data(), result.bytes.size());
    result.bytes.clear();
    return result;
}

Converted Encode(const Converter& toCp932, char32_t c) {
    char input[4];
    std::memcpy(input, &c, 4);
    return toCp932.Run({input, 4});
}

bool IsSurrogate(char32_t c) {
    return c >= 0xD800 && c <= 0xDFFF;
}

// A character decoded alone: one BMP code point other than the table's "no character" mark.
char16_t OneCharacter(const Converted& decoded, std::string_view bytes) {
    if (decoded.characters.size() != 1 || decoded.characters[0] >= 0x10000 ||
        decoded.characters[0] == kNoChar || IsSurrogate(decoded.characters[0])) {
        Fail(BytesHex(bytes) + " decodes to something other than one BMP character");
    }
    return static_cast<char16_t>(decoded.characters[0]);
}

struct Tables {
    std::array<char16_t, 256> single{};
    std::map<unsigned, std::array<char16_t, 256>> pairs; // by lead byte, indexed by trail
    std::vector<std::uint16_t> encode = std::vector<std::uint16_t>(0x10000, kNoCode);
};

void ReadDecoding(const Converter& fromCp932, Tables& tables) {
    for (unsigned b = 0; b < 256; ++b) {
        const std::string bytes(1, static_cast<char>(b));
        const Converted alone = Decode(fromCp932, bytes);
        if (IsLeadByte(static_cast<unsigned char>(b))) {
            if (alone.error != EINVAL) Fail("lead byte " + Hex(b, 2) + " alone is not incomplete");
            tables.single[b] = kNoChar;
            continue;
        }
        tables.single[b] = alone.error == 0 ? OneCharacter(alone, bytes) : kNoChar;
        if (b < 0x80 && tables.single[b] != b) Fail("ASCII byte " + Hex(b, 2) + " changes");
        // Any other byte stands alone: it never takes the next byte with it.
        const Converted withNext = Decode(fromCp932, bytes + "A");
        const bool standsAlone = alone.error == 0
                                     ? withNext.error == 0 && withNext.characters.size() == 2 &&
                                           withNext.characters[1] == U'A'
                                     : withNext.error == EILSEQ && withNext.consumed == 0;
        if (!standsAlone) Fail("byte " + Hex(b, 2) + " does not stand alone");
    }
    for (unsigned lead = 0; lead < 256; ++lead) {
        if (!IsLeadByte(static_cast<unsigned char>(lead))) continue;
        std::array<char16_t, 256>& row = tables.pairs[lead];
        for (unsigned trail = 0; trail < 256; ++trail) {
            const std::string bytes{static_cast<char>(lead), static_cast<char>(trail)};
            const Converted decoded = Decode(fromCp932, bytes);
            if (decoded.error == EILSEQ && decoded.consumed == 0) {
                row[trail] = kNoChar;
                continue;
            }
            if (decoded.error != 0) Fail("pair " + BytesHex(bytes) + " is read in pieces");
            row[trail] = OneCharacter(decoded, bytes);
            if (trail - kTrailFirst >= kTrailCount) {
                Fail("pair " + BytesHex(bytes) + " has a trail byte outside the table rows");
            }
        }
    }
}

void ReadEncoding(const Converter& toCp932, Tables& tables) {
    for (char32_t c = 0; c < 0x10000; ++c) {
        if (IsSurrogate(c)) continue; // no character: the text layer reports it as malformed
        const Converted encoded = Encode(toCp932, c);
        if (encoded.error != 0) continue;
        const std::string& bytes = encoded.bytes;
        if (bytes.empty()) Fail("U+" + Hex(c, 4) + " is dropped without a code");
        const auto lead = static_cast<unsigned char>(bytes[0]);
        const bool fits =
            (bytes.size() == 1 && !IsLeadByte(lead)) || (bytes.size() == 2 && IsLeadByte(lead));
        if (!fits) Fail("U+" + Hex(c, 4) + " encodes to " + BytesHex(bytes));
        const auto code = static_cast<std::uint16_t>(
            bytes.size() == 1 ? lead : lead << 8 | static_cast<unsigned char>(bytes[1]));
        if (code == kNoCode) Fail("U+" + Hex(c, 4) + " encodes to the table's no-code mark");
        if (c < 0x80 && code != c) Fail("ASCII character U+" + Hex(c, 4) + " changes");
        tables.encode[c] = code;
    }
}

// Equal pieces of a table stored once: piece 0 is the empty one.
template <typename Piece> class SharedPieces {
public:
    explicit SharedPieces(const Piece& empty) { Index(empty); }

    unsigned Index(const Piece& piece) {
        const auto [it, added] = indexes_.emplace(piece, static_cast<unsigned>(pieces_.size()));
        if (added) pieces_.push_back(piece);
        return it->second;
    }
    const std::vector<Piece>& pieces() const { return pieces_; }

private:
    std::map<Piece, unsigned> indexes_;
    std::vector<Piece> pieces_;
};

using DecodeRow = std::array<char16_t, kTrailCount>;

struct Layout {
    std::array<unsigned, 256> rowOfLead{};
    SharedPieces<DecodeRow> rows{[] {
        DecodeRow empty;
        empty.fill(kNoChar);
        return empty;
    }()};
    // Where glibc's encoding differs from the first code of each character (FirstCodes).
    std::vector<std::pair<char16_t, std::uint16_t>> exceptions;
};

// As the program makes its encoding table before the exceptions: each character takes the first
// code, in code order, that decodes to it.
std::vector<std::uint16_t> FirstCodes(const Tables& tables) {
    std::vector<std::uint16_t> first(0x10000, kNoCode);
    for (unsigned b = 0; b < 256; ++b) {
        const char16_t c = tables.single[b];
        if (c != kNoChar && first[c] == kNoCode) first[c] = static_cast<std::uint16_t>(b);
    }
    for (const auto& [lead, row] : tables.pairs) {
        for (unsigned trail = 0; trail < 256; ++trail) {
            const char16_t c = row[trail];
            if (c != kNoChar && first[c] == kNoCode)
                first[c] = static_cast<std::uint16_t>(lead << 8 | trail);
        }
    }
    return first;
}

Layout LayOut(const Tables& tables) {
    Layout layout;
    for (const auto& [lead, pairs] : tables.pairs) {
        DecodeRow row;
        for (unsigned column = 0; column < kTrailCount; ++column)
            row[column] = pairs[kTrailFirst + column];
        layout.rowOfLead[lead] = layout.rows.Index(row);
    }
    const std::vector<std::uint16_t> first = FirstCodes(tables);
    for (unsigned c = 0; c < 0x10000; ++c) {
        if (first[c] != tables.encode[c])
            layout.exceptions.emplace_back(static_cast<char16_t>(c), tables.encode[c]);
    }
    if (layout.rows.pieces().size() > 256)
        Fail(std::to_string(layout.rows.pieces().size()) + " rows: the index table holds bytes");
    return layout;
}

struct Counts {
    unsigned singles = 0, pairs = 0, encodable = 0, oneWay = 0, pairsNotRoundTripping = 0;
};

Counts Count(const Tables& tables) {
    Counts counts;
    const auto decodeCode = [&](std::uint16_t code) {
        return code < 0x100 ? tables.single[code] : tables.pairs.at(code >> 8)[code & 0xFF];
    };
    for (const char16_t c : tables.single)
        counts.singles += c != kNoChar;
    for (const auto& [lead, row] : tables.pairs) {
        for (unsigned trail = 0; trail < 256; ++trail) {
            if (row[trail] == kNoChar) continue;
            ++counts.pairs;
            counts.pairsNotRoundTripping += tables.encode[row[trail]] != (lead << 8 | trail);
        }
    }
    for (unsigned c = 0; c < 0x10000; ++c) {
        if (tables.encode[c] == kNoCode) continue;
        ++counts.encodable;
        counts.oneWay += decodeCode(tables.encode[c]) != c;
    }
    return counts;
}

// Writes `values` as a C++ initializer, `perLine` to a line, each line led by `comment(i)`
// where that gives a text.
template <typename Values, typename Format, typename Comment>
void WriteValues(std::ostream& out, const Values& values, unsigned perLine, Format format,
                 Comment comment) {
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i % perLine == 0) {
            const std::string note = comment(i);
            if (!note.empty()) out << "    // " << note << '\n';
            out << "   ";
        }
        out << ' ' << format(values[i]) << ',';
        if (i % perLine == perLine - 1 || i + 1 == values.size()) out << '\n';
    }
}

std::string Code16(unsigned value) {
    return "0x" + Hex(value, 4);
}

std::string Index(unsigned value) {
    std::string text = std::to_string(value);
    return std::string(3 - text.size(), ' ') + text;
}

std::string NoComment(std::size_t) {
    return {};
}

void WriteFile(std::ostream& out, const Tables& tables, const Layout& layout,
               const Counts& counts) {
    out << "// Code page 932 tables, generated by tools/cp932/generate_cp932_tables.cpp from\n"
        << "// glibc " << gnu_get_libc_version() << " iconv \"CP932\". Do not edit: run "
        << "scripts/generate-cp932-tables.\n"
        << "//\n"
        << "// Decoding: " << counts.singles << " single bytes, " << counts.pairs << " pairs ("
        << counts.pairsNotRoundTripping << " of them encode back to another pair).\n"
        << "// Encoding: " << counts.encodable << " BMP code points (" << counts.oneWay
        << " of them one-way: their code decodes to another character).\n"
        << "#include \"cp932_tables.h\"\n\n"
        << "#include <iterator>\n\n"
        << "namespace quillan::cp932 {\n\n"
        << "// clang-format off\n";

    out << "const char16_t kDecodeSingle[256] = {\n";
    WriteValues(out, tables.single, 8, Code16, [](std::size_t i) {
        return i % 0x40 == 0 ? "0x" + Hex(static_cast<unsigned>(i), 2) : std::string();
    });
    out << "};\n\n";

    out << "const std::uint8_t kDecodeRowOfLead[256] = {\n";
    WriteValues(out, layout.rowOfLead, 16, Index, [](std::size_t i) {
        return i % 0x40 == 0 ? "lead 0x" + Hex(static_cast<unsigned>(i), 2) : std::string();
    });
    out << "};\n\n";

    out << "const char16_t kDecodeRows[][kTrailCount] = {\n";
    const std::vector<DecodeRow>& rows = layout.rows.pieces();
    for (unsigned r = 0; r < rows.size(); ++r) {
        std::string leads;
        for (unsigned lead = 0; lead < 256; ++lead) {
            if (r != 0 && layout.rowOfLead[lead] == r) leads += " " + Hex(lead, 2);
        }
        out << "    // row " << r << (r == 0 ? ": no pairs" : ": lead" + leads) << "\n    {\n";
        WriteValues(out, rows[r], 12, Code16, NoComment);
        out << "    },\n";
    }
    out << "};\n\n";

    out << "// Where glibc encodes otherwise than by the first code of the character: a later "
           "code\n"
        << "// (one of NEC's and IBM's duplicates), a code of another character, or none.\n"
        << "const EncodeException kEncodeExceptions[] = {\n";
    for (const auto& [c, code] : layout.exceptions)
        out << "    {" << Code16(c) << ", " << Code16(code) << "},\n";
    out << "};\n"
        << "const std::size_t kEncodeExceptionCount = std::size(kEncodeExceptions);\n"
        << "// clang-format on\n\n"
        << "} // namespace quillan::cp932\n";
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: generate_cp932_tables OUTPUT-FILE\n";
        return 2;
    }
    const Converter fromCp932("UTF-32LE", "CP932");
    const Converter toCp932("CP932", "UTF-32LE");
    Tables tables;
    ReadDecoding(fromCp932, tables);
    ReadEncoding(toCp932, tables);
    const Layout layout = LayOut(tables);
    const Counts counts = Count(tables);

    std::ostringstream text;
    WriteFile(text, tables, layout, counts);
    std::ofstream file(argv[1], std::ios::binary);
    file << text.str();
    file.close();
    if (!file) Fail(std::string("cannot write ") + argv[1]);

    const std::size_t bytes = sizeof(char16_t) * 256 + 256 +
                              sizeof(DecodeRow) * layout.rows.pieces().size() +
                              sizeof(EncodeException) * layout.exceptions.size();
    std::cerr << "generate_cp932_tables: " << layout.rows.pieces().size() << " decode rows, "
              << layout.exceptions.size() << " encode exceptions, " << bytes
              << " bytes of tables\n";
    return 0;
}
