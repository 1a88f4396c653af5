#include "ClassicFixtures.h"

#include "forms/catalog/OpticalFormCatalog.h"
#include "omr/classic/ClassicOfflineReader.h"
#include "omr/print/ClassicSheet.h"
#include "omr/print/Photograph.h"

#include <gtest/gtest.h>
#include <opencv2/imgproc.hpp>

#include <filesystem>

namespace quembry::OpticReads {
namespace {

using namespace TestSupport;

OpticalForms Catalog() {
    OpticalFormCatalog catalog;
    EXPECT_TRUE(catalog.LoadOpticalSheetsFile(std::filesystem::path(QUEMBRY_RESOURCES_DIR) / "Data" / "opticalforms.json"));
    return catalog.OpticalSheets().value_or(OpticalForms{});
}

std::string TestCode(const std::string& type) { return "1232000123" + std::string("4") + type + "1"; }

Print::ClassicPage Page(const ClassicDesign& d, double unit = 1.0) {
    Print::ClassicMarks marks;
    std::string error;
    EXPECT_TRUE(Print::ClassicMarksOf(d, AnswersFor(d), StudentFor(d), marks, error)) << error;
    return Print::RenderClassicSheet(d.code, TestCode(d.code), marks, unit);
}

TEST(ClassicCatalog, TheResourceDescribesEveryPrintedSheet) {
    const OpticalForms catalog = Catalog();
    ASSERT_EQ(catalog.Data.size(), ClassicDesigns().size());
    for (const ClassicDesign& d : ClassicDesigns()) {
        SCOPED_TRACE("type " + d.code);
        const auto it = std::find_if(catalog.Data.begin(), catalog.Data.end(), [&](const OpticalForm& f) { return f.OpticCode == d.code; });
        ASSERT_NE(it, catalog.Data.end());
        const OpticalForm printed = Print::ClassicCatalogEntry(d);
        EXPECT_EQ(it->O1, printed.O1);
        EXPECT_EQ(it->O3, printed.O3);
        EXPECT_EQ(it->Q1, printed.Q1);
        EXPECT_EQ(it->Q3, printed.Q3);
        EXPECT_EQ(it->IsVertical, printed.IsVertical);
        EXPECT_EQ(it->HasStudentNumber, printed.HasStudentNumber);
        EXPECT_EQ(it->StudentNo.NumberPos, printed.StudentNo.NumberPos);
        EXPECT_DOUBLE_EQ(it->StudentNo.YOffset, printed.StudentNo.YOffset);
    }
}

TEST(ClassicReading, EveryTypeReadsBackFromItsPrintedPage) {
    for (const ClassicDesign& d : ClassicDesigns()) {
        SCOPED_TRACE("type " + d.code);
        const auto page = Page(d);
        ASSERT_TRUE(page.isValid()) << page.error;
        ClassicOfflineReader typed(Catalog(), KeyFor(d), d.options);
        const ClassicOfflineRead read = typed.Read(page.rgba);
        ASSERT_TRUE(read.found) << "reason: [" << read.reason << "] qr " << read.qr << " family " << read.family;
        EXPECT_EQ(read.family, "Classic");
        EXPECT_EQ(read.answers, AnswersFor(d));
        EXPECT_EQ(read.studentNumber, StudentFor(d));
    }
}

// Photographs from seeds no tuning has seen: every sheet that is read is read exactly; a frame may
// now and then show a QR code the decoder misses, which the next frame of a camera makes good.
TEST(ClassicReading, EveryTypeReadsBackFromAPhotograph) {
    int missed = 0;
    int seed = 300;
    for (const ClassicDesign& d : ClassicDesigns()) {
        SCOPED_TRACE("type " + d.code + " seed " + std::to_string(seed));
        const auto page = Page(d, 2.0);
        const auto photo = Print::Photograph(page.rgba, Print::PhotoParamsForSeed(static_cast<std::uint64_t>(seed)), seed);
        ++seed;
        const ClassicOfflineRead read = ClassicOfflineReader(Catalog(), KeyFor(d), d.options).Read(photo.rgba);
        if (!read.found) {
            EXPECT_EQ(read.reason, "no form QR code in the picture");
            ++missed;
            continue;
        }
        EXPECT_EQ(read.answers, AnswersFor(d));
        EXPECT_EQ(read.studentNumber, StudentFor(d));
    }
    EXPECT_LE(missed, 2);
}

// The page of `d` laid into a 640 x 480 frame at `scale`, its top-left corner at `at`.
cv::Mat Framed(const cv::Mat& page, double scale, cv::Point at, double stretchX = 1.0) {
    cv::Mat resized;
    cv::resize(page, resized, cv::Size(), scale * stretchX, scale, cv::INTER_AREA);
    cv::Mat frame(480, 640, CV_8UC4, cv::Scalar(150, 150, 150, 255));
    const cv::Rect place = cv::Rect(at, resized.size()) & cv::Rect(0, 0, 640, 480);
    resized(cv::Rect(place.tl() - at, place.size())).copyTo(frame(place));
    return frame;
}

void Paint(cv::Mat& page, const std::vector<std::int32_t>& centre, double unit, double grow, const cv::Scalar& colour) {
    const double h = Print::kClassicMarkerSide / 2.0 + grow;
    cv::rectangle(page, cv::Point(cvRound((centre[0] - h) * unit), cvRound((centre[1] - h) * unit)),
                  cv::Point(cvRound((centre[0] + h) * unit), cvRound((centre[1] + h) * unit)), colour, cv::FILLED);
}

TEST(ClassicReading, PlacementAndFitMessages) {
    const ClassicDesign& d = *FindClassicDesign("31");
    const auto page = Page(d);
    const double fit = std::min(600.0 / page.rgba.cols, 450.0 / page.rgba.rows);
    ClassicOfflineReader reader(Catalog(), KeyFor(d), d.options);
    EXPECT_TRUE(reader.Read(Framed(page.rgba, fit, {20, 15})).found);
    // Stretched across: the code's top edge is 1.3 times its left edge.
    EXPECT_EQ(reader.Read(Framed(page.rgba, fit * 0.8, {20, 15}, 1.3)).reason, "CLASSIC_FORM_PARALLEL_OPTIC_SCREEN");
    // The sheet runs past the frame's right edge: its far corner windows lie outside the frame.
    EXPECT_EQ(reader.Read(Framed(page.rgba, fit, {300, 15})).reason, "CLASSIC_FORM_PARALLEL_OPTIC_SCREEN");
    cv::Mat covered = page.rgba.clone();
    Paint(covered, page.form.O3, page.unitPixels, 2, cv::Scalar(250, 250, 250, 255));
    EXPECT_EQ(reader.Read(Framed(covered, fit, {20, 15})).reason, "CLASSIC_FORM_FIT_OPTIC_SCREEN");
}

// The first frame shows the upper marks only; in the second the upper marks are too large for the
// first search, so the lower ones come from this frame and the upper ones from the frame before.
TEST(ClassicReading, MarksSeenOverTwoFrames) {
    const ClassicDesign& d = *FindClassicDesign("04");
    const auto page = Page(d);
    const double fit = std::min(600.0 / page.rgba.cols, 450.0 / page.rgba.rows);
    cv::Mat upper = page.rgba.clone(), lower = page.rgba.clone();
    for (const auto* o : {&page.form.O2, &page.form.O3}) Paint(upper, *o, page.unitPixels, 2, cv::Scalar(250, 250, 250, 255));
    for (const auto* o : {&page.form.O1, &page.form.O4}) Paint(lower, *o, page.unitPixels, 14, cv::Scalar(25, 25, 25, 255));
    ClassicOfflineReader reader(Catalog(), KeyFor(d), d.options);
    const auto two = reader.Read(std::vector<cv::Mat>{Framed(upper, fit, {20, 15}), Framed(lower, fit, {20, 15})});
    EXPECT_TRUE(two.found) << two.reason;
    EXPECT_EQ(two.answers, AnswersFor(d));
    EXPECT_EQ(reader.Read(Framed(lower, fit, {20, 15})).reason, "CLASSIC_FORM_FIT_OPTIC_SCREEN");
    EXPECT_EQ(reader.Read(Framed(upper, fit, {20, 15})).reason, "CLASSIC_FORM_FIT_OPTIC_SCREEN");
}

TEST(ClassicReading, LayoutChoice) {
    const ClassicDesign& d = *FindClassicDesign("31");
    Print::ClassicMarks marks;
    std::string error;
    ASSERT_TRUE(Print::ClassicMarksOf(d, AnswersFor(d), "", marks, error));
    // A test code naming a type the catalogue lacks.
    const auto unknown = Print::RenderClassicSheet("31", TestCode("77"), marks, 1.0);
    EXPECT_EQ(ClassicOfflineReader(Catalog(), KeyFor(d), d.options).Read(unknown.rgba).reason, "NOT_DEFINED_OPTIC_FORM");
    // A preparation code: the layout is the optic type of its sitting, from the service.
    const auto preparation = Print::RenderClassicSheet("31", "12330001234101", marks, 1.0);
    const auto read = ClassicOfflineReader(Catalog(), KeyFor(d), d.options, "31").Read(preparation.rgba);
    EXPECT_TRUE(read.found) << read.reason;
    EXPECT_EQ(read.answers, AnswersFor(d));
    EXPECT_EQ(read.opticType, "31");
    EXPECT_EQ(ClassicOfflineReader(Catalog(), KeyFor(d), d.options).Read(preparation.rgba).reason, "NOT_DEFINED_OPTIC_FORM");
}

}  // namespace
}  // namespace quembry::OpticReads
