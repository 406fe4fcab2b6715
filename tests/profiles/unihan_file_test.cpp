// The generated variant table against the file it is made from, Unihan_Variants.txt as Debian's
// unicode-data ships it (compressed; read through bzcat): the table holds exactly the file's
// traditional, semantic and Z variants that code page 932 holds, each with the kinds the file
// gives it. A file of another Unicode version that differs fails here: regenerate the table with
// scripts/generate-variant-tables.
#include "quillan/cp932_text.h"
#include "quillan/utf8.h"
#include "quillan/variants.h"
#include "variant_tables.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <span>
#include <sstream>
#include <string>
#include <utility>

namespace quillan {
namespace {

using Pair = std::pair<char32_t, char32_t>; // character, variant

std::string Named(Pair pair) {
    char text[64];
    std::snprintf(text, sizeof text, " U+%04X → ", static_cast<unsigned>(pair.first));
    std::string named;
    AppendUtf8(named, pair.first);
    named += text;
    AppendUtf8(named, pair.second);
    std::snprintf(text, sizeof text, " U+%04X", static_cast<unsigned>(pair.second));
    return named + text;
}

// The output of a command, and how it ended; the pipe is closed even when a read fails.
class CommandOutput {
public:
    explicit CommandOutput(const std::string& command) : pipe_(popen(command.c_str(), "r")) {}
    ~CommandOutput() { Close(); }
    CommandOutput(const CommandOutput&) = delete;
    CommandOutput& operator=(const CommandOutput&) = delete;

    bool started() const { return pipe_ != nullptr; }

    std::string ReadAll() {
        std::string text;
        char buffer[1 << 16];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe_)) > 0;)
            text.append(buffer, n);
        return text;
    }

    // Whether the command exited with status 0.
    bool Close() {
        if (pipe_ == nullptr) return false;
        const int status = pclose(pipe_);
        pipe_ = nullptr;
        return status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

private:
    FILE* pipe_;
};

std::uint8_t KindOf(const std::string& field) {
    if (field == "kTraditionalVariant") return kTraditional;
    if (field == "kSemanticVariant") return kSemantic;
    if (field == "kZVariant") return kZ;
    return 0;
}

// "U+904E<kLau,kMatthews" → U+904E; 0 for anything else.
char32_t CodePointOf(const std::string& value) {
    if (value.size() < 6 || value.substr(0, 2) != "U+") return 0;
    std::size_t used = 0;
    const std::string hex = value.substr(2, value.find('<') - 2);
    const unsigned long c = std::stoul(hex, &used, 16);
    return used == hex.size() ? static_cast<char32_t>(c) : 0;
}

bool Cp932Holds(char32_t c) {
    std::string utf8;
    AppendUtf8(utf8, c);
    return Utf8ToCp932(utf8).ok();
}

struct FileVariants {
    std::string problem;               // why the file could not be read
    std::map<Pair, std::uint8_t> all;  // every pair of the three fields, held or not
    std::map<Pair, std::uint8_t> held; // the pairs whose variant code page 932 holds
};

FileVariants ReadFile(const std::string& path) {
    FileVariants read;
    CommandOutput bzcat("bzcat '" + path + "'");
    if (!bzcat.started()) return {"cannot run bzcat", {}, {}};
    std::istringstream text(bzcat.ReadAll());
    if (!bzcat.Close())
        return {"bzcat " + path + " failed (scripts/deps test installs bzip2)", {}, {}};
    for (std::string line; std::getline(text, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string source, field;
        fields >> source >> field;
        const std::uint8_t kind = KindOf(field);
        if (kind == 0) continue;
        const char32_t character = CodePointOf(source);
        for (std::string value; fields >> value;) {
            const Pair pair{character, CodePointOf(value)};
            if (pair.first == 0 || pair.second == 0) return {"cannot read: " + line, {}, {}};
            if (pair.second == pair.first) continue;
            read.all[pair] |= kind;
            if (Cp932Holds(pair.second)) read.held[pair] |= kind;
        }
    }
    if (read.all.empty()) read.problem = "no traditional, semantic or Z variants in " + path;
    return read;
}

// The file is read once for all the cases, and only where it exists.
class UnihanFile : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (std::filesystem::exists(QUILLAN_UNIHAN_VARIANTS)) {
            variants_ = new FileVariants(ReadFile(QUILLAN_UNIHAN_VARIANTS));
        }
    }
    static void TearDownTestSuite() {
        delete variants_;
        variants_ = nullptr;
    }
    void SetUp() override {
        if (variants_ == nullptr) {
            GTEST_SKIP() << QUILLAN_UNIHAN_VARIANTS
                         << " is absent: install unicode-data (scripts/deps test) to check the "
                            "variant table against it";
        }
        ASSERT_EQ(variants_->problem, "");
    }

    static FileVariants* variants_;
};

FileVariants* UnihanFile::variants_ = nullptr;

TEST_F(UnihanFile, EveryKeptPairIsInTheFileWithTheSameKinds) {
    for (const variants::VariantPair& pair : variants::UnihanVariantPairs()) {
        const auto found = variants_->held.find({pair.source, pair.target});
        ASSERT_NE(found, variants_->held.end()) << Named({pair.source, pair.target});
        EXPECT_EQ(+found->second, +pair.kinds) << Named(found->first);
    }
}

TEST_F(UnihanFile, EveryPairWhoseVariantCodePage932HoldsIsKept) {
    const std::span<const variants::VariantPair> table = variants::UnihanVariantPairs();
    std::map<Pair, std::uint8_t> kept;
    for (const variants::VariantPair& pair : table)
        kept[{pair.source, pair.target}] = pair.kinds;
    EXPECT_EQ(kept.size(), table.size()) << "a pair appears twice";
    for (const auto& [pair, kinds] : variants_->held)
        EXPECT_TRUE(kept.contains(pair)) << Named(pair) << " is missing";
}

TEST_F(UnihanFile, NoJapaneseFormIsAVariantTheFileGives) {
    for (const variants::VariantPair& pair : variants::JapaneseFormPairs()) {
        EXPECT_FALSE(variants_->all.contains({pair.source, pair.target}))
            << Named({pair.source, pair.target}) << " repeats the file";
    }
}

} // namespace
} // namespace quillan
