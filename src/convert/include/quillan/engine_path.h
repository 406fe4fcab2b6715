// Which of the engine's two paths runs: the plain one, or the vector one where the processor has
// it. QUILLAN_ENGINE overrides the processor's choice, so that every test and program can be run
// on each path: plain forces the plain path; vector asks for the vector path, which a processor
// without it still cannot run (the plain path runs then); auto, empty or unset leaves the choice
// to the processor. The engine reads it once, at its first conversion, and takes a value that
// names no setting as auto; programs that want to refuse such a value check it themselves.
#pragma once

#include <optional>

namespace quillan {

inline constexpr const char* kEngineVariable = "QUILLAN_ENGINE";

enum class EngineSetting { Auto, Plain, Vector };
enum class EnginePath { Plain, Vector };

// The setting a value of QUILLAN_ENGINE names ("plain", "vector" or "auto"; null or empty is
// auto), or nothing for any other value.
std::optional<EngineSetting> ParseEngineSetting(const char* value);

// The path that `setting` gives on a processor that has the vector path or not.
EnginePath ChooseEnginePath(EngineSetting setting, bool vectorAvailable);

// The path this program runs, chosen once from QUILLAN_ENGINE and the processor.
EnginePath ActiveEnginePath();

} // namespace quillan
