#pragma once

#include <opencv2/core/types.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quembry::OpticReads {

// Records of the classic form catalogue. Coordinates are in the catalogue's form units
// (x right, y down). A key missing from the resource keeps its zero value.

struct Column {
    std::int32_t Questions = 0;
    std::vector<float> Point;
};

// The student-number block: the first bubble of the first digit, the number of digits, and
// the steps to the next digit and to the next value (every digit has values 0 to 9).
struct StudentNoDto {
    std::vector<std::int32_t> NumberPos;
    std::int32_t NumberLength = 0;
    std::int32_t Radius = 0;
    double XOffset = 0;
    double YOffset = 0;
};

// One classic layout. O1..O4 are the corner marks (top-left, bottom-left, bottom-right,
// top-right); Q1..Q3 the form positions of the decoder's points q1p, q2p, q3p.
struct OpticalForm {
    std::string OpticCode;
    std::vector<std::int32_t> O1, O2, O3, O4;
    std::vector<std::int32_t> Q1, Q2, Q3;
    bool IsVertical = false;
    float CornerEff = 0;
    std::int32_t RoiSize = 0;
    std::int32_t Questions = 0;
    std::int32_t Options = 0;
    std::int32_t Radius = 0;
    float formOffset = 0;
    float xOffset = 0;
    float yOffset = 0;
    bool HasStudentNumber = false;
    std::vector<Column> Columns;
    StudentNoDto StudentNo;

    // None for a key with fewer than two numbers.
    std::optional<cv::Point2f> q1() const { return ToPoint(Q1); }
    std::optional<cv::Point2f> q2() const { return ToPoint(Q2); }
    std::optional<cv::Point2f> q3() const { return ToPoint(Q3); }
    std::optional<cv::Point2f> o1() const { return ToPoint(O1); }
    std::optional<cv::Point2f> o2() const { return ToPoint(O2); }
    std::optional<cv::Point2f> o3() const { return ToPoint(O3); }
    std::optional<cv::Point2f> o4() const { return ToPoint(O4); }

    static std::optional<cv::Point2f> ToPoint(const std::vector<std::int32_t>& xy) {
        if (xy.size() < 2) return std::nullopt;
        return cv::Point2f(static_cast<float>(xy[0]), static_cast<float>(xy[1]));
    }
};

struct OpticalForms {
    std::vector<std::string> QR;
    std::vector<OpticalForm> Data;
};

// One layout mapped into the camera picture; the Out points are the outer corners of the
// four corner search windows.
struct FormDTO {
    cv::Point2f q1, q2, q3;
    cv::Point2f o1Out, o2Out, o3Out, o4Out;
};

}  // namespace quembry::OpticReads
