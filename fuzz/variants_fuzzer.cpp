// Profiles and variants on any bytes: a character list either loads or is refused with an error,
// and holds exactly what it lists (and blanks); replacing variants in any text changes only the
// characters it says it replaced, each into a character the profile holds, and leaves the rest,
// malformed bytes included, byte for byte.

#include "fuzz_check.h"

#include "quillan/error.h"
#include "quillan/profile.h"
#include "quillan/utf8.h"
#include "quillan/variant_text.h"
#include "quillan/variants.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

void CheckReplacement(std::string_view text, const quillan::Profile& profile) {
    const quillan::VariantText changed =
        quillan::ReplaceVariants(text, profile, &quillan::SuggestFor);
    std::string rebuilt;
    std::size_t at = 0;
    for (const quillan::VariantChoice& choice : changed.replaced) {
        FUZZ_CHECK(choice.offset >= at && choice.offset + choice.length <= text.size());
        FUZZ_CHECK(choice.to.size() == 1 && profile.Holds(choice.to.front()));
        FUZZ_CHECK(!profile.Holds(choice.from));
        rebuilt.append(text.substr(at, choice.offset - at));
        std::string variant;
        quillan::AppendUtf8(variant, choice.to.front());
        rebuilt.append(variant);
        at = choice.offset + choice.length;
    }
    rebuilt.append(text.substr(at));
    FUZZ_CHECK(rebuilt == changed.text);
    for (const quillan::VariantChoice& choice : changed.ambiguous)
        FUZZ_CHECK(choice.to.size() > 1);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    CheckReplacement(bytes, quillan::Profile());
    try {
        const quillan::Profile list = quillan::Profile::FromCharacterList(bytes, "list");
        FUZZ_CHECK(!list.Characters().empty());
        for (const char32_t c : list.Characters())
            FUZZ_CHECK(list.Holds(c, quillan::CharSetOf(c)));
        CheckReplacement(bytes, list);
    } catch (const quillan::Error&) {
        // Refused: neither encoding, or no character.
    }
    return 0;
}
