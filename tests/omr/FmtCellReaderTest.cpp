#include "omr/fmt/FmtCellReader.h"

#include "forms/fmt/FmtParser.h"

#include <opencv2/imgproc.hpp>

#include <gtest/gtest.h>

namespace quembry::OpticReads {
namespace {

// A sheet of 20-pixel units: grid column c spans x 52 + 20c to 72 + 20c (its cell the middle half),
// grid row r lies at y 20 + 20r. EXAM1 covers rows 1 and 2, columns 0 to 4.
FmtDto Grid() {
    std::string error;
    auto dto = FmtParser::FromText("5=/DIMENSIONS=12,5,0/=D=/C=0123/\n2=3=2=6=K=Y=ABCDE=/EXAM1/\n", error);
    EXPECT_TRUE(dto) << error;
    dto->unitSize = 20;
    dto->radius = 9;
    dto->dotRectHeight = 10;
    dto->refPointOffset = {52, 0};
    for (int r = 0; r < 5; ++r) dto->rowDotPoints.emplace_back(cv::Point2f(20, 15.0F + 20 * r), cv::Size2f(8, 5), 0);
    return *dto;
}

cv::Mat Paper() { return cv::Mat(140, 340, CV_8UC4, cv::Scalar(240, 240, 240, 255)); }

std::vector<std::pair<int, int>> Marked(const FmtDto& dto) {
    std::vector<std::pair<int, int>> out;
    for (int r = 0; r < dto.cells.rows; ++r) {
        for (int c = 0; c < dto.cells.cols; ++c) {
            if (dto.cells.at<cv::Vec3d>(r, c)[0] == 1.0) out.emplace_back(r, c);
        }
    }
    return out;
}

TEST(GetPointByCellAdress, ColumnQuarterPointAndRowDot) {
    FmtDto dto = Grid();
    dto.rowDotPoints[2] = cv::RotatedRect(cv::Point2f(20, 100), cv::Size2f(8, 5), 0);
    EXPECT_EQ(GetPointByCellAdress(dto, 3, 2), cv::Point2d(112, 105));
    EXPECT_EQ(GetPointByCellAdress(dto, 0, -3), GetPointByCellAdress(dto, 0, 0)) << "a negative row is row 0";
}

TEST(ReadFMTPaper, MarksTheCellAContourOverlapsMost) {
    struct Case {
        const char* name;
        cv::Point2d centre;
        int radius;
        std::vector<std::pair<int, int>> marked;
    };
    // Column bands: c spans 57 + 20c to 67 + 20c; row bands: r spans 35 + 20(r - 1) to 45 + 20(r - 1).
    const std::vector<Case> cases = {
        {"inside its cell", {102, 40}, 8, {{1, 2}}},
        {"more over the right cell", {95, 40}, 8, {{1, 2}}},
        {"touching two row bands: the upper one", {102, 50}, 8, {{1, 2}}},
        {"centre left of column 0", {50, 40}, 9, {}},
        {"centre right of the last column", {52 + 20.0 * 12 + 3, 40}, 9, {}},
        {"on a row without panel cells", {102, 80}, 8, {}},
    };
    for (const Case& c : cases) {
        FmtDto dto = Grid();
        cv::Mat working = Paper();
        cv::circle(working, c.centre, c.radius, cv::Scalar(20, 20, 20, 255), cv::FILLED);
        ReadFMTPaper(dto, working);
        EXPECT_EQ(Marked(dto), c.marked) << c.name;
    }
}

TEST(ReadFMTPaper, AMarkEquallyOverTwoCellsMarksTheLowerColumn) {
    FmtDto dto = Grid();
    cv::Mat working = Paper();
    // Column 1's cell is x 77 to 86, column 2's x 97 to 106: a mark from 84 to 99 overlaps both alike.
    cv::rectangle(working, cv::Point(84, 34), cv::Point(99, 46), cv::Scalar(20, 20, 20, 255), cv::FILLED);
    ReadFMTPaper(dto, working);
    EXPECT_EQ(Marked(dto), (std::vector<std::pair<int, int>>{{1, 1}}));
}

TEST(ReadFMTPaper, AStrokeLargerThanAMarkMarksNothing) {
    FmtDto dto = Grid();
    cv::Mat working = Paper();
    // A loop drawn across the cells: its contours enclose more than 10,000 square pixels.
    cv::rectangle(working, cv::Rect(55, 25, 130, 100), cv::Scalar(20, 20, 20, 255), 4);
    ReadFMTPaper(dto, working);
    EXPECT_TRUE(Marked(dto).empty());
}

TEST(ReadFMTPaper, CellCentreIsTheMiddleOfTheCellRectangle) {
    FmtDto dto = Grid();
    cv::Mat working = Paper();
    cv::circle(working, cv::Point(122, 60), 8, cv::Scalar(20, 20, 20, 255), cv::FILLED);
    CellReadTrace trace;
    ReadFMTPaper(dto, working, &trace);
    EXPECT_EQ(dto.cells.at<cv::Vec3d>(2, 3), cv::Vec3d(1, 122, 60));
    ASSERT_EQ(trace.matches.size(), 1u);
    EXPECT_EQ(trace.matches[0].row, 2);
}

}  // namespace
}  // namespace quembry::OpticReads
