#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quembry::OpticReads {

// Which sheets a type's bubble template serves: none, only the 640 x 480 evaluation picture of a
// layout without a student number, or a picture of any size (its points are fixed pixels measured
// from the picture's bottom).
enum class TemplateKind { None, FrameOnly, AnySize };

// What the evaluator uses for one optic type code.
struct OpticType {
    std::string_view code;
    std::string_view constant;
    int radius;
    double fillThreshold;
    int boxHalfSize;
    TemplateKind kind;
};

// Every known code, in code order.
const std::vector<OpticType>& OpticTypeTable();
// The row of `code`; an unknown code gets radius 6, threshold 0.5, half-size 6 and no template.
OpticType OpticTypeOf(const std::string& code);

}  // namespace quembry::OpticReads
