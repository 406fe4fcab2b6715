/*
 * Answers what class a byte pair belongs to from one table, filled through ClassifyCharacter at
 * the first lookup and only read afterwards.
 */
#include "code_classes.h"

#include "quillan/char_info.h"
#include "quillan/code_texts.h"

#include <array>

namespace quillan::messages {

namespace {

PairClass FromCharSet(CharSet set) {
    switch (set) {
    case CharSet::JisX0208NonKanji:
    case CharSet::JisX0208Level1:
    case CharSet::JisX0208Level2:
        return PairClass::JisX0208;
    case CharSet::NecRow13:
        return PairClass::NecRow13;
    case CharSet::NecIbmExtension:
    case CharSet::IbmExtension:
    case CharSet::UserDefined:
        return PairClass::NoJisCode;
    default:
        return PairClass::NotAssigned;
    }
}

// The same sets as --check names, once for every pair rather than per character.
class PairTable {
public:
    PairTable() {
        for (int lead = 0x81; lead <= 0xFC; ++lead) {
            if (!IsLeadByte(static_cast<std::uint8_t>(lead))) continue;
            for (int trail = 0x40; trail <= 0xFC; ++trail) {
                const char pair[2] = {static_cast<char>(lead), static_cast<char>(trail)};
                // The pair itself is the index: lead 0x88 with trail 0x9F lands at 0x889F.
                classes_[lead << 8 | trail] = FromCharSet(ClassifyCharacter({pair, 2}));
            }
        }
    }
    PairClass Of(std::uint8_t lead, std::uint8_t trail) const {
        return classes_[lead << 8 | trail];
    }

private:
    // Zero is NotAssigned, so pairs the constructor never visits, such as those with a trail below
    // 0x40, read as unassigned. Two bytes of any value index within 65536 entries, so Of needs no
    // range check.
    std::array<PairClass, 65536> classes_{};
};

} // namespace

PairClass ClassOfPair(std::uint8_t lead, std::uint8_t trail) {
    static const PairTable table;
    return table.Of(lead, trail);
}

} // namespace quillan::messages
