// QUILLAN_ENGINE: what each value means, and that the engine really runs the path it names.
// CTest runs this program unset and under each setting (tests/CMakeLists.txt).
#include "code_texts_paths.h"

#include "quillan/code_texts.h"
#include "quillan/engine_path.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

namespace quillan {
namespace {

TEST(EngineSetting, NamesOnlyTheThreeSettingsInLowerCase) {
    struct Case {
        const char* value;
        std::optional<EngineSetting> setting;
    };
    const Case cases[] = {
        {nullptr, EngineSetting::Auto},
        {"", EngineSetting::Auto},
        {"auto", EngineSetting::Auto},
        {"plain", EngineSetting::Plain},
        {"vector", EngineSetting::Vector},
        {"Plain", std::nullopt},
        {"simd", std::nullopt},
        {"vector ", std::nullopt},
        {" plain", std::nullopt},
        {"0", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseEngineSetting(c.value), c.setting) << (c.value ? c.value : "(unset)");
}

TEST(EnginePath, VectorOnlyWhereAskedForAndTheProcessorHasIt) {
    struct Case {
        EngineSetting setting;
        bool vectorAvailable;
        EnginePath path;
    };
    const Case cases[] = {
        {EngineSetting::Auto, true, EnginePath::Vector},
        {EngineSetting::Auto, false, EnginePath::Plain},
        {EngineSetting::Plain, true, EnginePath::Plain},
        {EngineSetting::Plain, false, EnginePath::Plain},
        {EngineSetting::Vector, true, EnginePath::Vector},
        {EngineSetting::Vector, false, EnginePath::Plain},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ChooseEnginePath(c.setting, c.vectorAvailable), c.path)
            << static_cast<int>(c.setting) << " " << c.vectorAvailable;
    }
}

// The public calls go to the path that this run's QUILLAN_ENGINE names: the row writers they
// hand out are that path's own.
TEST(EnginePath, TheEngineRunsThePathTheEnvironmentNames) {
    const char* value = std::getenv(kEngineVariable);
    const std::optional<EngineSetting> setting = ParseEngineSetting(value);
    ASSERT_TRUE(setting) << kEngineVariable << "=" << value;
    const EnginePath expected = ChooseEnginePath(*setting, detail::SimdAvailable());
    EXPECT_EQ(ActiveEnginePath(), expected);
    for (const CodeRow row : {CodeRow::ShiftJis, CodeRow::Jis, CodeRow::Fanuc}) {
        const CodeRowWriter pathWriter = expected == EnginePath::Plain
                                             ? detail::CodeRowWriterPlain(row)
                                             : detail::CodeRowWriterSimd(row);
        EXPECT_EQ(CodeRowWriterFor(row), pathWriter) << static_cast<int>(row);
    }
}

#if !(defined(__x86_64__) && defined(__GNUC__))
// Elsewhere (WebAssembly above all) the vector path is not built, so no setting may choose it.
TEST(EnginePath, WithoutTheVectorPathEverySettingRunsThePlainOne) {
    EXPECT_FALSE(detail::SimdAvailable());
    EXPECT_EQ(ActiveEnginePath(), EnginePath::Plain);
}
#endif

} // namespace
} // namespace quillan
