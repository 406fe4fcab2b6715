// Simplified characters whose common Japanese form Unihan does not link to them: it links each
// only to the traditional form, which a Japanese reader knows less well or code page 932 lacks.
// Each form here is checked by hand to be in JIS X 0208 and to be no traditional, semantic or Z
// variant of its character in Unihan, so this table never repeats the generated one (the tests
// hold it to both). 压 stays out: its one suggestion is 壓, as Unihan links it.
#include "variant_tables.h"

namespace quillan::variants {

namespace {

constexpr VariantPair kPairs[] = {
    {0x5173, 0x95A2, kJapaneseForm}, // 关 → 関 (Unihan: 關)
    {0x5355, 0x5358, kJapaneseForm}, // 单 → 単 (Unihan: 單)
    {0x53D1, 0x767A, kJapaneseForm}, // 发 → 発 (Unihan: 發 and 髮)
    {0x53D8, 0x5909, kJapaneseForm}, // 变 → 変 (Unihan: 變)
    {0x542F, 0x5553, kJapaneseForm}, // 启 → 啓 (Unihan: 啟, which code page 932 lacks)
    {0x5BF9, 0x5BFE, kJapaneseForm}, // 对 → 対 (Unihan: 對)
    {0x68C0, 0x691C, kJapaneseForm}, // 检 → 検 (Unihan: 檢)
    {0x8F6C, 0x8EE2, kJapaneseForm}, // 转 → 転 (Unihan: 轉)
};

static_assert(IsSortedAndUnique(kPairs));

} // namespace

std::span<const VariantPair> JapaneseFormPairs() {
    return kPairs;
}

} // namespace quillan::variants
