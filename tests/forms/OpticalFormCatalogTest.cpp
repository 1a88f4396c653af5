/*
 * Loads a catalogue of optical forms from JSON text or from a file and checks what a lookup by
 * code then returns. The tests that parse text share one small catalogue with a complete entry, a
 * repeated code and an entry with wrong types. Loading has to come first: the lookup gives a
 * pointer to an entry, or null when no code matches or no catalogue is held.
 */
#include "forms/catalog/OpticalFormCatalog.h"

#include <gtest/gtest.h>

namespace {

using namespace quembry::OpticReads;

// The two "01" entries differ in RoiSize, so a lookup shows which duplicate wins. Entry "02" has a
// single number for O1, text for RoiSize and a number for IsVertical, and it leaves out O2.
const char* kCatalog = R"({
  "QR": ["12320000045073"],
  "Data": [
    {"OpticCode": "01", "O1": [100, 40], "O2": [100, 900], "O3": [700, 900], "O4": [700, 40],
     "Q1": [650, 60], "Q2": [560, 60], "Q3": [560, 150], "IsVertical": true, "CornerEff": 1.5,
     "RoiSize": 80, "Questions": 40, "Options": 5, "Radius": 9, "HasStudentNumber": true,
     "Columns": [{"Questions": 20, "Point": [1.5, 2]}],
     "StudentNo": {"NumberPos": [130, 200], "NumberLength": 6, "Radius": 9, "XOffset": 24.5, "YOffset": 22}},
    {"OpticCode": "01", "RoiSize": 1},
    {"OpticCode": "02", "O1": [5], "RoiSize": "big", "IsVertical": 1, "CornerEff": 2}
  ]
})";

TEST(OpticalFormCatalogTest, ReadsEveryFieldOfAnEntry) {
    OpticalFormCatalog catalog;
    ASSERT_TRUE(catalog.LoadOpticalSheetsDTO(kCatalog));
    // Duplicates stay in the list, so 3 counts both "01" entries.
    ASSERT_EQ(catalog.OpticalSheets()->Data.size(), 3u);
    EXPECT_EQ(catalog.OpticalSheets()->QR, std::vector<std::string>{"12320000045073"});
    const OpticalForm* f = catalog.GetOpticForm("01");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->RoiSize, 80);  // the first of two entries with the same code
    EXPECT_EQ(f->o1(), cv::Point2f(100.0f, 40.0f));
    EXPECT_EQ(f->q3(), cv::Point2f(560.0f, 150.0f));
    EXPECT_TRUE(f->IsVertical);
    EXPECT_FLOAT_EQ(f->CornerEff, 1.5f);
    EXPECT_EQ(f->Columns.size(), 1u);
    EXPECT_EQ(f->Columns[0].Point, (std::vector<float>{1.5f, 2.0f}));
    EXPECT_EQ(f->StudentNo.NumberPos, (std::vector<std::int32_t>{130, 200}));
    EXPECT_EQ(f->StudentNo.NumberLength, 6);
    EXPECT_DOUBLE_EQ(f->StudentNo.XOffset, 24.5);
}

TEST(OpticalFormCatalogTest, WrongTypesKeepZeroValuesAndShortPointsGiveNoPoint) {
    OpticalFormCatalog catalog;
    ASSERT_TRUE(catalog.LoadOpticalSheetsDTO(kCatalog));
    const OpticalForm* f = catalog.GetOpticForm("02");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->RoiSize, 0);
    EXPECT_FALSE(f->IsVertical);
    // A JSON integer is accepted for a float field, unlike the text given for RoiSize.
    EXPECT_FLOAT_EQ(f->CornerEff, 2.0f);
    EXPECT_FALSE(f->o1().has_value());
    EXPECT_FALSE(f->o2().has_value());
}

TEST(OpticalFormCatalogTest, CodesAreComparedAsText) {
    OpticalFormCatalog catalog;
    ASSERT_TRUE(catalog.LoadOpticalSheetsDTO(kCatalog));
    // "1" and "01" are equal as numbers but not as codes.
    EXPECT_EQ(catalog.GetOpticForm("1"), nullptr);
    EXPECT_EQ(catalog.GetOpticForm(""), nullptr);
}

TEST(OpticalFormCatalogTest, MalformedOrMissingResourceLeavesNoCatalogue) {
    OpticalFormCatalog catalog;
    // A good catalogue is loaded first, so the checks in the loop show that a failed load also
    // drops the earlier one.
    ASSERT_TRUE(catalog.LoadOpticalSheetsDTO(kCatalog));
    for (const char* text : {"{\"Data\": [", "[]", "", "\x01\x02"}) {
        EXPECT_FALSE(catalog.LoadOpticalSheetsDTO(text)) << text;
        EXPECT_FALSE(catalog.OpticalSheets().has_value());
        EXPECT_EQ(catalog.GetOpticForm("01"), nullptr);
    }
    EXPECT_FALSE(catalog.LoadOpticalSheetsFile("/nonexistent/opticalforms.json"));
}

TEST(OpticalFormCatalogTest, TheShippedCatalogueLoads) {
    OpticalFormCatalog catalog;
    EXPECT_TRUE(catalog.LoadOpticalSheetsFile(std::filesystem::path(QUEMBRY_RESOURCES_DIR) / "Data" / "opticalforms.json"));
    EXPECT_TRUE(catalog.OpticalSheets().has_value());
}

}  // namespace
