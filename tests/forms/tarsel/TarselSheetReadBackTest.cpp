/*
 * Prints sheets with known marks, reads them back through the whole frame reader and compares the
 * two. SheetOf builds the marks for a layout, RenderTarselSheet draws the page, and FitToFrame or
 * PhotographTarselSheet turns it into a frame for ReadTarselFrame. Difference then reports the
 * first disagreement as text, so a failed check says what went wrong. The remaining tests cover
 * frames that stop at a given stage, marks that the renderer refuses and the text notation for
 * marks.
 */
#include "forms/tarsel/TarselRead.h"
#include "forms/tarsel/TarselSheet.h"
#include "omr/read/OfflineReader.h"

#include <gtest/gtest.h>
#include <opencv2/imgproc.hpp>

#include <string>
#include <vector>

namespace quembry::OpticReads {
namespace {

// Every layout's sheet as printed and as photographed: identifier, student number and every
// answer read back exactly. Questions cycle through one mark, none and two marks.
struct Sheet {
    // Not owned: the TarselForms or the local form it points into must outlive the sheet.
    // Difference also compares this address, so the reader must be given the same TarselForms.
    const TarselFormModel* form;
    TarselSheetMarks marks;
};

// The question number runs on across panels. For four options, question 4 stays empty, question 5
// gets {1, 3} and question 11 gets {3, 1}, so double marks are not always in ascending order.
Sheet SheetOf(const TarselFormModel& form, int examId, std::vector<std::vector<int>> student) {
    Sheet sheet{&form, {}};
    sheet.marks.examId = examId;
    sheet.marks.student = std::move(student);
    int question = 0;
    for (const auto& panel : form.ExamPanels()) {
        for (int r = 0; r < panel.rows; ++r, ++question) {
            if (question % 6 == 4) {
                sheet.marks.answers.push_back({});
            } else if (question % 6 == 5) {
                sheet.marks.answers.push_back({question % panel.cols, (question + 2) % panel.cols});
            } else {
                sheet.marks.answers.push_back({question % panel.cols});
            }
        }
    }
    return sheet;
}

// The identifiers set low and high bits: the first uses bit 14, the top one of its 15, and the
// third sets bits 0 and 16. The student numbers include empty columns at the start and in the
// middle.
std::vector<Sheet> Sheets(const TarselForms& forms) {
    return {
        SheetOf(*forms[0], 100000 + 0b101100111000101, {{7}, {3}, {0}, {5}}),
        SheetOf(*forms[1], 100005, {{0}, {9}, {}, {1}}),
        SheetOf(*forms[2], 100000 + 0b10000000000000001, {{2}, {2}, {8}, {6}}),
        SheetOf(*forms[3], 131071, {{}, {}, {}, {4}}),
    };
}

// Builds the number as the reader should give it, skipping empty columns: {0}, {9}, {}, {1}
// becomes "091". It takes the first digit of a column, so it does not suit sheets with a double
// mark there.
std::string StudentOf(const TarselSheetMarks& marks) {
    std::string number;
    for (const auto& column : marks.student) {
        if (!column.empty()) number += std::to_string(column.front());
    }
    return number;
}

// What was read differs from what was printed: empty when they agree.
std::string Difference(const TarselFrameRead& read, const Sheet& sheet) {
    // The stage comes first because the other fields are worth comparing only for a frame that was
    // read.
    if (!read.isValid()) return std::string("not read: ") + StageName(read.stage);
    if (read.form != sheet.form) return "layout " + read.opticType;
    if (read.examId != sheet.marks.examId) return "identifier " + std::to_string(read.examId);
    // An optional without a value is unequal to any string, so a refused number shows up here as
    // "null".
    if (read.studentNumber != StudentOf(sheet.marks)) return "student number " + read.studentNumber.value_or("null");
    for (std::size_t q = 0; q < sheet.marks.answers.size(); ++q) {
        std::vector<int> printed = sheet.marks.answers[q];
        // The reader lists marks in ascending order and reports an unmarked question as {5}; the
        // printed marks are brought to that form before comparing.
        std::sort(printed.begin(), printed.end());
        if (printed.empty()) printed = {5};
        // at() throws when fewer answers were read than printed, which also fails the test.
        if (read.answers.at(q).signed_ != printed) return "question " + std::to_string(q + 1);
    }
    return {};
}

class TarselReadBack : public ::testing::Test {
protected:
    TarselForms forms = MakeTarselForms();
};

// The page is rendered once per layout and then framed four times. The seed fixes the photograph,
// so a failure can be repeated from the seed in its message.
TEST_F(TarselReadBack, PrintedAndPhotographedSheetsOfEveryLayout) {
    const std::vector<int> photoSeeds = {0, 2, 9, 14};  // 0: the page itself, fitted to the frame
    for (const Sheet& sheet : Sheets(forms)) {
        const cv::Mat page = RenderTarselSheet(*sheet.form, sheet.marks);
        for (const int seed : photoSeeds) {
            const cv::Mat frame = seed == 0 ? FitToFrame(page) : PhotographTarselSheet(page, RandomTarselPhoto(seed));
            EXPECT_EQ(Difference(ReadTarselFrame(frame, forms), sheet), "")
                << sheet.form->cols << " columns, photo " << seed;
        }
    }
}

// Photographs the tuning never saw: most frames are read, and these are read exactly. A frame that
// is not read is tried again on the next one.
TEST_F(TarselReadBack, MostUnseenPhotographsAreReadAndThoseReadAreExact) {
    constexpr int kPhotos = 10;
    for (const Sheet& sheet : Sheets(forms)) {
        const cv::Mat page = RenderTarselSheet(*sheet.form, sheet.marks);
        int read = 0;
        for (int seed = 1000; seed < 1000 + kPhotos; ++seed) {
            const TarselFrameRead result = ReadTarselFrame(PhotographTarselSheet(page, RandomTarselPhoto(seed)), forms);
            // An unread frame costs one towards the quota below, while a frame that is read
            // wrongly fails at once.
            if (!result.isValid()) continue;
            ++read;
            EXPECT_EQ(Difference(result, sheet), "") << sheet.form->cols << " columns, photo " << seed;
        }
        // Integer arithmetic: 10 * 7 / 10 asks for at least 7 frames of each layout.
        EXPECT_GE(read, kPhotos * 7 / 10) << sheet.form->cols << " columns";
    }
}

// A doubly marked student column voids that number alone and leaves the frame valid. Question
// index 5 has two marks by SheetOf's cycle: 5 % 5 = 0 and 7 % 5 = 2.
TEST_F(TarselReadBack, TheStudentNumberWithADoubleMarkIsNoneAndTheAnswersAreStillRead) {
    Sheet sheet = SheetOf(*forms[1], 100042, {{1}, {2, 6}, {3}, {4}});
    const TarselFrameRead read = ReadTarselFrame(FitToFrame(RenderTarselSheet(*sheet.form, sheet.marks)), forms);
    ASSERT_TRUE(read.isValid());
    EXPECT_EQ(read.examId, 100042);
    EXPECT_EQ(read.studentNumber, std::nullopt);
    EXPECT_EQ(read.answers.size(), 20U);
    EXPECT_EQ(read.answers[5].signed_, (std::vector<int>{0, 2}));
}

// Each sheet fails at a different stage, and the stage is checked exactly, so a frame given up
// earlier or later than expected also fails.
TEST_F(TarselReadBack, SheetsTheReaderSkips) {
    const Sheet plain = SheetOf(*forms[0], 100005, {{1}, {2}, {3}, {4}});

    // A mark in the top-left corner too: the sheet is upside down or not a Tarsel sheet.
    Sheet fourMarks = plain;
    fourMarks.marks.topLeftMark = true;
    EXPECT_EQ(ReadTarselFrame(FitToFrame(RenderTarselSheet(*plain.form, fourMarks.marks)), forms).stage,
              TarselFrameRead::Stage::NoCornerMarks);

    // Type marks of no known layout.
    const TarselFixedForm unknown("000100120", 17, 15, 4, {7, 12});
    Sheet strange = SheetOf(unknown, 100005, {});
    const TarselFrameRead typeRead = ReadTarselFrame(FitToFrame(RenderTarselSheet(unknown, strange.marks)), forms);
    EXPECT_EQ(typeRead.stage, TarselFrameRead::Stage::UnknownType);
    EXPECT_EQ(typeRead.opticType.substr(0, 4), "0001");

    // No identifier bit.
    const Sheet blank = SheetOf(*forms[3], 100000, {{1}});
    const TarselFrameRead idRead = ReadTarselFrame(FitToFrame(RenderTarselSheet(*blank.form, blank.marks)), forms);
    EXPECT_EQ(idRead.stage, TarselFrameRead::Stage::NoExamId);
    EXPECT_EQ(idRead.examId, 100000);
    EXPECT_TRUE(idRead.cutMat.empty());

    // Frames with no sheet at all, of any size.
    cv::Mat noise(480, 640, CV_8UC4);
    // The upper bound of randu is exclusive, so 256 allows the full byte range.
    cv::randu(noise, cv::Scalar::all(0), cv::Scalar::all(256));
    for (const cv::Mat& frame : {noise, cv::Mat(480, 640, CV_8UC4, cv::Scalar::all(200)), cv::Mat(3, 2, CV_8UC4, cv::Scalar::all(9)), cv::Mat(),
                               cv::Mat(480, 640, CV_8UC1, cv::Scalar::all(9))}) {
        EXPECT_EQ(ReadTarselFrame(frame, forms).stage, TarselFrameRead::Stage::NoSheet);
    }
}

// One field is wrong at a time and is put right before the next, so each exception comes from the
// field just changed. The last call shows that shorter lists are accepted: one student column and
// no answers.
TEST(TarselSheet, RefusesWhatTheSheetCannotHold) {
    const TarselForms forms = MakeTarselForms();
    TarselSheetMarks marks;
    marks.examId = 100000 + (1 << 15);  // one bit more than the 17 layout's 15
    EXPECT_THROW(RenderTarselSheet(*forms[0], marks), std::invalid_argument);
    marks.examId = 99999;
    EXPECT_THROW(RenderTarselSheet(*forms[0], marks), std::invalid_argument);
    marks.examId = 100001;
    marks.answers = {{4}};  // E on a four-option panel
    EXPECT_THROW(RenderTarselSheet(*forms[0], marks), std::invalid_argument);
    marks.answers = std::vector<std::vector<int>>(21);
    EXPECT_THROW(RenderTarselSheet(*forms[0], marks), std::invalid_argument);
    marks.answers = {};
    marks.student = {{10}};
    EXPECT_THROW(RenderTarselSheet(*forms[0], marks), std::invalid_argument);
    marks.student = {{1}};
    EXPECT_NO_THROW(RenderTarselSheet(*forms[0], marks));
}

// A dash, an o and a space each hold a place for an unmarked position, and brackets join several
// marks into one. The position in the second argument gives the number, in either case of letter:
// "(CE)" becomes {2, 4} and "e" becomes {4}. On failure the error text names the character or the
// unclosed bracket.
TEST(TarselSheet, MarksAreWrittenOnePositionACharacter) {
    std::string error;
    EXPECT_EQ(ParseTarselMarks("AB-(CE)o e", "ABCDE", error),
              (std::vector<std::vector<int>>{{0}, {1}, {}, {2, 4}, {}, {}, {4}}));
    EXPECT_EQ(ParseTarselMarks("0(12)9", "0123456789", error), (std::vector<std::vector<int>>{{0}, {1, 2}, {9}}));
    EXPECT_FALSE(ParseTarselMarks("AF", "ABCDE", error));
    EXPECT_NE(error.find("'F'"), std::string::npos) << error;
    EXPECT_FALSE(ParseTarselMarks("A(BC", "ABCDE", error));
    EXPECT_NE(error.find("unclosed"), std::string::npos) << error;
}

}  // namespace
}  // namespace quembry::OpticReads
