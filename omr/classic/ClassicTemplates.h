#pragma once

#include <opencv2/core/types.hpp>

#include <optional>
#include <string>
#include <vector>

namespace quembry::OpticReads {

// The student-number block in the evaluation picture: the centre of digit 0 of the first position,
// the number of positions, the printed bubble radius and the steps to the next position and value.
struct StudentNumberSpec {
    int sx = 0;
    int sy = 0;
    int length = 0;
    int radius = 0;
    double xOffset = 0;
    double yOffset = 0;
};

// How a classic sheet of one optic type is made: its questions and options, its orientation, and
// the evaluation picture its straightened answer area becomes (640 x 480 without a student number,
// else the distances between the corner marks).
struct ClassicDesign {
    std::string code;
    int questions = 0;
    int options = 0;
    bool isVertical = false;
    bool hasStudentNumber = false;
    cv::Size evalSize{640, 480};
    StudentNumberSpec studentNo;
};

// Every type that can be printed and read, in code order ("90" has no template and is left out).
const std::vector<ClassicDesign>& ClassicDesigns();
const ClassicDesign* FindClassicDesign(const std::string& code);

// The bubble centres of `code` for an evaluation picture of `size`, block by block, question by
// question, option by option; empty for an unknown type or a size the type has no template for.
std::vector<cv::Point2f> CreateBubbleTemplate(const std::string& code, cv::Size size);

}  // namespace quembry::OpticReads
