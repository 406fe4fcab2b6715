// Writes src/profiles/variant_tables.cpp from Unihan's variants (Unihan_Variants.txt, read
// decompressed from standard input): every traditional, semantic and Z variant that code page 932
// holds, as the project's own tables convert it, one entry per pair of characters with the kinds
// that link them, packed (variant_tables.h). The sources a value line cites (`<kMatthews` ...) do
// not matter here.
//
// Usage: generate_variant_tables SOURCE-NAME OUTPUT-FILE < Unihan_Variants.txt
// (scripts/generate-variant-tables builds and runs it; SOURCE-NAME is only written down.)
#include "quillan/cp932_text.h"
#include "quillan/utf8.h"
#include "variant_tables.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

[[noreturn]] void Fail(const std::string& message) {
    std::cerr << "generate_variant_tables: " << message << '\n';
    std::exit(1);
}

std::string Hex(char32_t c) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%04X", static_cast<unsigned>(c));
    return text;
}

std::optional<std::uint8_t> KindOfField(std::string_view field) {
    if (field == "kTraditionalVariant") return quillan::kTraditional;
    if (field == "kSemanticVariant") return quillan::kSemantic;
    if (field == "kZVariant") return quillan::kZ;
    return std::nullopt;
}

// "U+58D3" or "U+904E<kLau,kMatthews": the code point, without the sources after '<'.
std::optional<char32_t> ParseCodePoint(std::string_view token) {
    token = token.substr(0, token.find('<'));
    if (token.size() < 6 || token.size() > 8 || token.substr(0, 2) != "U+") return std::nullopt;
    char32_t c = 0;
    for (const char digit : token.substr(2)) {
        if (digit >= '0' && digit <= '9') {
            c = c << 4 | static_cast<char32_t>(digit - '0');
        } else if (digit >= 'A' && digit <= 'F') {
            c = c << 4 | static_cast<char32_t>(digit - 'A' + 10);
        } else {
            return std::nullopt;
        }
    }
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return std::nullopt;
    return c;
}

std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find(separator, start);
        pieces.push_back(text.substr(start, end - start));
        if (end == std::string_view::npos) return pieces;
        start = end + 1;
    }
}

// Whether the project's code page 932 conversion takes the character without a problem.
bool Cp932Holds(char32_t c) {
    std::string utf8;
    quillan::AppendUtf8(utf8, c);
    return quillan::Utf8ToCp932(utf8).ok();
}

struct Header {
    std::string fileName; // the first comment line: "Unihan_Variants.txt"
    std::string version;  // "15.0.0"
    std::string date;
};

struct Read {
    Header header;
    std::map<std::pair<char32_t, char32_t>, std::uint8_t> kinds; // by (source, target)
    unsigned lines = 0, values = 0, notHeld = 0;
};

void ReadHeaderLine(std::string_view line, Header& header) {
    const auto after = [&](std::string_view prefix) -> std::optional<std::string> {
        if (line.substr(0, prefix.size()) != prefix) return std::nullopt;
        return std::string(line.substr(prefix.size()));
    };
    if (header.fileName.empty() && line.size() > 2 && line.find(".txt") != line.npos) {
        header.fileName = std::string(line.substr(2));
    }
    if (const auto version = after("# Unicode version: ")) header.version = *version;
    if (const auto date = after("# Date: ")) header.date = *date;
}

Read ReadVariants(std::istream& in) {
    Read read;
    std::string line;
    for (unsigned number = 1; std::getline(in, line); ++number) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        if (line[0] == '#') {
            ReadHeaderLine(line, read.header);
            continue;
        }
        const std::vector<std::string_view> fields = Split(line, '\t');
        if (fields.size() != 3) Fail("line " + std::to_string(number) + " has no three fields");
        const std::optional<std::uint8_t> kind = KindOfField(fields[1]);
        if (!kind) continue;
        const std::optional<char32_t> source = ParseCodePoint(fields[0]);
        if (!source) Fail("line " + std::to_string(number) + ": no code point before the field");
        ++read.lines;
        for (const std::string_view token : Split(fields[2], ' ')) {
            const std::optional<char32_t> target = ParseCodePoint(token);
            if (!target) Fail("line " + std::to_string(number) + ": bad value " + line);
            ++read.values;
            if (*target == *source) continue;
            if (!Cp932Holds(*target)) {
                ++read.notHeld;
                continue;
            }
            read.kinds[{*source, *target}] |= *kind;
        }
    }
    if (in.bad()) Fail("cannot read standard input");
    if (read.header.version.empty()) Fail("no \"# Unicode version:\" line in the header");
    if (read.lines == 0) Fail("no traditional, semantic or Z variants read");
    return read;
}

// The pairs in the packed form of variant_tables.h.
struct Packed {
    std::vector<std::uint8_t> steps, variantHigh, variantLow;
};

Packed Pack(const Read& read) {
    Packed packed;
    char32_t previous = 0;
    for (const auto& [pair, kinds] : read.kinds) {
        if (pair.second > 0xFFFF) Fail("a variant outside the BMP: " + Hex(pair.second));
        if (kinds == 0 || kinds > 7) Fail("kinds that take more than three bits");
        std::uint32_t value = static_cast<std::uint32_t>(pair.first - previous) << 3 | kinds;
        previous = pair.first;
        for (; value >= 0x80; value >>= 7)
            packed.steps.push_back(static_cast<std::uint8_t>((value & 0x7F) | 0x80));
        packed.steps.push_back(static_cast<std::uint8_t>(value));
        packed.variantHigh.push_back(static_cast<std::uint8_t>(pair.second >> 8));
        packed.variantLow.push_back(static_cast<std::uint8_t>(pair.second & 0xFF));
    }
    return packed;
}

void WriteBytes(std::ostream& out, const char* name, const std::vector<std::uint8_t>& bytes) {
    constexpr unsigned kPerLine = 16;
    out << "constexpr std::uint8_t " << name << "[] = {\n";
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        char text[8];
        std::snprintf(text, sizeof text, "0x%02X,", bytes[i]);
        out << (i % kPerLine == 0 ? "    " : " ") << text;
        if ((i + 1) % kPerLine == 0 || i + 1 == bytes.size()) out << '\n';
    }
    out << "};\n";
}

void WriteFile(std::ostream& out, const std::string& sourceName, const Read& read,
               const Packed& packed) {
    std::set<char32_t> sources;
    unsigned traditional = 0, semantic = 0, z = 0;
    for (const auto& [pair, kinds] : read.kinds) {
        sources.insert(pair.first);
        traditional += (kinds & quillan::kTraditional) != 0;
        semantic += (kinds & quillan::kSemantic) != 0;
        z += (kinds & quillan::kZ) != 0;
    }
    out << "// Variants of CJK characters that code page 932 holds, generated by\n"
        << "// tools/variants/generate_variant_tables.cpp from " << sourceName << "\n"
        << "// (" << read.header.fileName << ", Unicode version " << read.header.version
        << (read.header.date.empty() ? "" : ", dated " + read.header.date) << ").\n"
        << "// Do not edit: run scripts/generate-variant-tables.\n"
        << "//\n"
        << "// " << read.kinds.size() << " pairs of " << sources.size()
        << " characters: " << traditional << " traditional (kind 1), " << semantic
        << " semantic (2), " << z << " Z (4);\n"
        << "// " << read.notHeld << " variants that code page 932 does not hold are left out.\n"
        << "// Packed as variant_tables.h describes (PackedVariantPairs).\n"
        << "#include \"variant_tables.h\"\n\n"
        << "namespace quillan::variants {\n\n"
        << "namespace {\n\n"
        << "static_assert(kTraditional == 1 && kSemantic == 2 && kZ == 4);\n\n"
        << "// clang-format off\n";
    WriteBytes(out, "kSteps", packed.steps);
    WriteBytes(out, "kVariantHigh", packed.variantHigh);
    WriteBytes(out, "kVariantLow", packed.variantLow);
    out << "// clang-format on\n\n"
        << "constexpr PackedVariantPairs kPacked{kSteps, kVariantHigh, kVariantLow};\n"
        << "static_assert(IsWellFormed(kPacked));\n\n"
        << "} // namespace\n\n"
        << "std::span<const VariantPair> UnihanVariantPairs() {\n"
        << "    static const std::vector<VariantPair> pairs = Unpack(kPacked);\n"
        << "    return pairs;\n"
        << "}\n\n"
        << "} // namespace quillan::variants\n";
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: generate_variant_tables SOURCE-NAME OUTPUT-FILE < "
                     "Unihan_Variants.txt\n";
        return 2;
    }
    const Read read = ReadVariants(std::cin);
    const Packed packed = Pack(read);

    std::ostringstream text;
    WriteFile(text, argv[1], read, packed);
    std::ofstream file(argv[2], std::ios::binary);
    file << text.str();
    file.close();
    if (!file) Fail(std::string("cannot write ") + argv[2]);

    std::cerr << "generate_variant_tables: " << read.kinds.size() << " pairs from " << read.lines
              << " lines, "
              << packed.steps.size() + packed.variantHigh.size() + packed.variantLow.size()
              << " bytes of table\n";
    return 0;
}
