/*
 * Keeps the reading settings of the optic types in one constant table and finds a row by its code.
 * The evaluator takes its fill threshold and box size from the row, so changing a number here
 * changes which bubbles count as marked. A lookup always returns a usable row, because an unknown
 * code gets fallback settings.
 */
#include "omr/classic/OpticTypes.h"

#include <algorithm>

namespace quembry::OpticReads {

// The table is built on the first call and lives until the program ends, so callers may keep the
// reference.
const std::vector<OpticType>& OpticTypeTable() {
    using enum TemplateKind;
    // Values follow the member order of OpticType. Radius and box half-size are both integers, so
    // swapping them would still compile, and they differ in some rows: "08" has radius 7 but
    // half-size 5. Its box is 10 x 10 pixels, and at threshold 0.5 a bubble counts from 50 inked
    // pixels. The text members are views, so they must point at literals or other storage that
    // outlives the table.
    static const std::vector<OpticType> table = {
        {"01", "OPTIC_20_5_DIKEY", 13, 0.45, 13, FrameOnly},
        {"02", "OPTIC_30_5_DIKEY", 11, 0.4, 11, FrameOnly},
        {"04", "OPTIC_40_5", 9, 0.4, 9, FrameOnly},
        {"05", "OPTIC_45_5", 9, 0.4, 9, FrameOnly},
        {"06", "OPTIC_OABT", 8, 0.5, 8, AnySize},
        {"08", "OPTIC_80_EB", 7, 0.5, 5, AnySize},
        {"09", "OPTIC_100_5_YATAY", 6, 0.5, 6, FrameOnly},
        {"11", "OPTIC_20_4_DIKEY", 13, 0.45, 13, AnySize},
        {"12", "OPTIC_30_4_DIKEY", 11, 0.4, 11, FrameOnly},
        {"21", "OPTIC_20_5_YATAY", 13, 0.45, 13, FrameOnly},
        {"22", "OPTIC_30_5_YATAY", 11, 0.4, 11, FrameOnly},
        {"31", "OPTIC_20_4_YATAY", 13, 0.45, 13, FrameOnly},
        {"32", "OPTIC_30_4_YATAY", 11, 0.4, 11, FrameOnly},
        {"33", "OPTIC_20_5_YATAY_TIP_8", 11, 0.45, 11, AnySize},
        {"34", "OPTIC_20_4_YATAY_TIP_8", 11, 0.45, 11, AnySize},
        {"35", "OPTIC_10_5_YATAY_TIP_8", 12, 0.45, 12, AnySize},
        {"36", "OPTIC_10_4_YATAY_TIP_8", 12, 0.45, 12, AnySize},
        {"37", "OPTIC_ARA_SINIF_DENEME_TIP_8", 12, 0.45, 12, AnySize},
        {"38", "OPTIC_LGS_OTURUMLU_1", 8, 0.45, 8, AnySize},
        {"39", "OPTIC_LGS_OTURUMLU_2", 10, 0.45, 10, AnySize},
        {"40", "OPTIC_120_STUDENT_NUMBER", 8, 0.45, 8, AnySize},
        {"55", "OPTIC_ALES", 5, 0.5, 5, AnySize},
        {"56", "OPTIC_DGS", 5, 0.5, 5, AnySize},
        {"57", "OPTIC_KPSS_GKGY_120", 7, 0.5, 5, AnySize},
        {"58", "OPTIC_KPSSA_200", 5, 0.48, 5, AnySize},
        {"59", "OPTIC_120_TEOG", 6, 0.55, 6, FrameOnly},
        {"60", "OPTIC_160_5_YGS_DIKEY", 5, 0.55, 5, FrameOnly},
        {"70", "OPTIC_125_5_YKS_DIKEY", 7, 0.5, 5, FrameOnly},
        {"71", "OPTIC_160_5_YKS_DIKEY", 5, 0.55, 5, FrameOnly},
        {"72", "OPTIC_100_4_DIKEY", 8, 0.55, 8, FrameOnly},
        {"73", "OPTIC_100_5_DIKEY", 8, 0.55, 8, FrameOnly},
        {"74", "OPTIC_15_4_YATAY", 18, 0.45, 18, FrameOnly},
        {"75", "OPTIC_15_5_YATAY", 18, 0.45, 18, FrameOnly},
        {"76", "OPTIC_15x4_4_DIKEY", 14, 0.45, 14, AnySize},
        {"78", "OPTIC_15_3_YATAY", 18, 0.45, 18, FrameOnly},
        {"79", "OPTIC_15x4_3_YATAY", 8, 0.35, 8, AnySize},
        {"80", "OPTIC_15x5_4_YATAY", 8, 0.35, 8, AnySize},
        {"81", "OPTIC_20x6_4_59", 6, 0.55, 6, FrameOnly},
        {"82", "OPTIC_20x6_4_59_2", 6, 0.55, 6, FrameOnly},
        {"83", "OPTIC_30x4_5_DIKEY", 5, 0.5, 5, AnySize},
        {"84", "OPTIC_15x5_3_YATAY", 8, 0.35, 8, AnySize},
        {"85", "OPTIC_AYT2", 5, 0.48, 5, AnySize},
        {"86", "LGS_2019", 6, 0.55, 6, FrameOnly},
        {"87", "OPTIC_TYT2_2019", 7, 0.5, 5, FrameOnly},
        {"89", "OPTIC_10_4_YATAY", 18, 0.45, 18, FrameOnly},
        {"90", "OPTIC_AYT_2019", 6, 0.5, 6, None},
        {"92", "OPTIC_24_5_YATAY_TIP_8", 15, 0.45, 15, AnySize},
        {"93", "OPTIC_24_4_YATAY_TIP_8", 15, 0.45, 15, AnySize},
        {"94", "OPTIC_LGS_DENEME_STUDENT_NUMBER", 7, 0.45, 7, AnySize},
        {"95", "OPTIC_TYT_STUDENT_NUMBER", 8, 0.45, 8, AnySize},
        {"96", "OPTIC_AYT_STUDENT_NUMBER", 7, 0.45, 7, AnySize},
    };
    return table;
}

// Codes are compared as text, so "1" does not find "01". The row is returned as a copy.
OpticType OpticTypeOf(const std::string& code) {
    const auto& table = OpticTypeTable();
    const auto it = std::find_if(table.begin(), table.end(), [&](const OpticType& t) { return t.code == code; });
    if (it != table.end()) return *it;
    // Half-size 6 gives a box of 144 pixels, so at threshold 0.5 the fill test is met from 72
    // inked pixels.
    return {"", "", 6, 0.5, 6, TemplateKind::None};
}

}  // namespace quembry::OpticReads
