#include "ClassicFixtures.h"

#include "forms/catalog/OpticalFormCatalog.h"
#include "omr/classic/ClassicOfflineReader.h"
#include "omr/print/ClassicSheet.h"
#include "omr/print/Photograph.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace quembry::OpticReads
