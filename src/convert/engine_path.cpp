/*
 * Picks the plain or the vector path from an environment variable and the processor, and keeps the
 * first answer for the program's life.
 */
#include "quillan/engine_path.h"

#include "code_texts_paths.h"

#include <cstdlib>
#include <string_view>

namespace quillan {

std::optional<EngineSetting> ParseEngineSetting(const char* value) {
    const std::string_view text = value ? value : "";
    if (text.empty() || text == "auto") return EngineSetting::Auto;
    if (text == "plain") return EngineSetting::Plain;
    if (text == "vector") return EngineSetting::Vector;
    // Matching is exact, so "Plain" lands here too. The empty result lets a caller refuse the
    // value, while ActiveEnginePath turns it into Auto.
    return std::nullopt;
}

EnginePath ChooseEnginePath(EngineSetting setting, bool vectorAvailable) {
    if (setting == EngineSetting::Plain || !vectorAvailable) return EnginePath::Plain;
    return EnginePath::Vector;
}

EnginePath ActiveEnginePath() {
    // Decided once: neither the processor nor the setting changes under the program.
    static const EnginePath path = ChooseEnginePath(
        ParseEngineSetting(std::getenv(kEngineVariable)).value_or(EngineSetting::Auto),
        detail::SimdAvailable());
    return path;
}

} // namespace quillan
