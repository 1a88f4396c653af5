// Checks how the digits of a form code are cut into fields, from plain text, from the tail of a
// URL and from a drawn picture. A text goes through BaseQr, which holds either a 28-digit FmtQr or
// a shorter ClassicQr and passes property queries on to it; QrUtils then builds new codes from the
// held one. An object can exist and still be invalid, so the tests check for null and for validity
// separately. The macro stands before the ZXing headers because it has to be defined when they are
// included.
#define ZX_USE_UTF8 1
#include "forms/qr/BaseQr.h"
#include "forms/qr/ClassicQr.h"
#include "forms/qr/FmtQr.h"
#include "forms/qr/Qr.h"
#include "forms/qr/QrResult.h"
#include "forms/qr/QrUtils.h"
#include "tests/forms/LogCapture.h"

#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>
#include <gtest/gtest.h>

namespace {

using namespace quembry::QRCOde;

//                    inst type examId    student opt b ss j
const std::string kFmt = "001" "04" "000000123" "0004567" "101" "2" "01" "0";
// Exam and student fields are all zeros here, and exam type 22 does not count as a test. The
// widths 3+2+9+7+3+1+2+1 add up to 28 digits.
const std::string kGeneralFmt = "001" "22" "000000000" "0000000" "201" "0" "00" "0";

// Draws a code in black on a white 640x480 picture with its top left corner at (100, 100). The
// encoder adds no margin, so the white around the code serves as its quiet zone. Pixels are
// written without a bounds check: at 6 pixels a module, a QR code may have at most (480 - 100) / 6
// = 63 modules a side, and a barcode at 2 pixels a column at most 270 columns.
Engine::Texture Picture(ZXing::BarcodeFormat format, const std::string& text) {
    const ZXing::BitMatrix bits = ZXing::MultiFormatWriter(format).setMargin(0).encode(text, 0, 0);
    const int scale = format == ZXing::BarcodeFormat::QRCode ? 6 : 2;
    // A barcode carries its data in one row, so row 0 is repeated over 60 picture lines instead of
    // being scaled.
    const int rows = format == ZXing::BarcodeFormat::QRCode ? bits.height() : 60;
    Engine::Texture t;
    t.Resize(640, 480);
    std::fill(t.pixels.begin(), t.pixels.end(), std::uint8_t{255});
    for (int y = 0; y < rows * (format == ZXing::BarcodeFormat::QRCode ? scale : 1); ++y) {
        for (int x = 0; x < bits.width() * scale; ++x) {
            const int my = format == ZXing::BarcodeFormat::QRCode ? y / scale : 0;
            if (!bits.get(x / scale, my)) continue;
            std::uint8_t* p = t.Row(100 + y) + (100 + x) * 4;
            // The fourth byte keeps the 255 from the fill, so black pixels stay as opaque as white
            // ones.
            p[0] = p[1] = p[2] = 0;
        }
    }
    return t;
}

// The same 28 digits are given bare and behind a URL. Both have to produce equal fields, and
// QrCode() must return the digits without the URL.
TEST(FmtQrTest, CutsTheEightFieldsFromTheLastPieceOfTheText) {
    const auto plain = BaseQr::FromText(kFmt);
    const auto url = BaseQr::FromText("https://forms.example/q/" + kFmt);
    ASSERT_TRUE(plain && url);
    for (const auto& qr : {plain, url}) {
        EXPECT_TRUE(qr->IsValidQr());
        EXPECT_TRUE(qr->IsFmt());
        ASSERT_TRUE(qr->fmtQr());
        EXPECT_FALSE(qr->classicQr());
        EXPECT_EQ(qr->QrCode(), kFmt);
        EXPECT_EQ(qr->GetProperty(QrProperty::Establishment), "001");
        EXPECT_EQ(qr->GetProperty(QrProperty::ExamType), "04");
        EXPECT_EQ(qr->GetProperty(QrProperty::ExamId), "000000123");
        EXPECT_EQ(qr->GetProperty(QrProperty::StudentDbId), "0004567");
        EXPECT_EQ(qr->GetProperty(QrProperty::OpticType), "101");
        EXPECT_EQ(qr->GetProperty(QrProperty::BookletId), "2");
        EXPECT_EQ(qr->GetProperty(QrProperty::SeanceId), "01");
        EXPECT_EQ(qr->GetProperty(QrProperty::Joker), "0");
        // The property is the text "04" with its leading zero, while ExamType() gives the number
        // 4.
        EXPECT_EQ(qr->ExamType(), 4);
        EXPECT_EQ(qr->IsTest(), true);
        EXPECT_TRUE(qr->IsStudentForm());
        EXPECT_FALSE(qr->IsGeneralOptic());
        EXPECT_EQ(qr->Establishment(), "001");
    }
}

// Both texts have 28 characters, so they pass the length check and still give an object. Validity
// then fails, and a field query on an invalid code returns no value rather than the digits that
// could have been cut.
TEST(FmtQrTest, AllZerosOrANonDigitMakeAnInvalidCodeWithoutProperties) {
    for (const std::string& text : {std::string(FmtQr::EmptyQr), std::string("001" "0A" "000000123" "0004567" "101" "2" "01" "0")}) {
        const auto qr = FmtQr::FromText(text);
        ASSERT_TRUE(qr);
        EXPECT_FALSE(qr->IsValidQr()) << text;
        EXPECT_FALSE(qr->GetProperty(QrProperty::Establishment).has_value()) << text;
        EXPECT_FALSE(qr->IsStudentForm());
    }
    // A text of another length becomes the empty code.
    const auto shortText = FmtQr::FromText("12345678901234");
    EXPECT_EQ(shortText->QrCode(), FmtQr::EmptyQr);
    EXPECT_FALSE(shortText->IsValidQr());
}

// Goes through exam types with the rest of the code fixed. The expected flag has three states:
// test, not a test, and no value when the type is not a number.
TEST(FmtQrTest, ExamTypeDecidesTheTestFlag) {
    struct Case {
        std::string type;
        std::optional<bool> isTest;
    };
    const Case cases[] = {{"04", true}, {"21", true}, {"01", true}, {"05", true}, {"11", false},
                          {"22", false}, {"06", false}, {"AB", std::nullopt}};
    for (const auto& c : cases) {
        const auto qr = FmtQr::FromText("001" + c.type + "000000123" "0000000" "101" "1" "01" "0");
        EXPECT_EQ(qr->IsTest(), c.isTest) << c.type;
        // A type that gives no flag also makes the whole code invalid, so has_value() serves as
        // the expected validity too.
        EXPECT_EQ(qr->IsValidQr(), c.isTest.has_value()) << c.type;
    }
}

// The exam id is an output that is written even when the answer is false: kFmt is not a general
// form, yet examId becomes 123.
TEST(FmtQrTest, GeneralOpticFormHasExamIdZero) {
    std::optional<std::int32_t> examId;
    EXPECT_TRUE(QrUtils::isFmtGeneralOptic(kGeneralFmt, examId));
    EXPECT_EQ(examId, 0);
    EXPECT_TRUE(BaseQr::FromText(kGeneralFmt)->IsGeneralOptic());
    EXPECT_FALSE(QrUtils::isFmtGeneralOptic(kFmt, examId));
    EXPECT_EQ(examId, 123);
    // examId still holds 123 from the call before, so finding no value afterwards shows that an
    // invalid code clears it.
    EXPECT_FALSE(QrUtils::isFmtGeneralOptic(FmtQr::EmptyQr, examId));
    EXPECT_FALSE(examId.has_value());
    EXPECT_FALSE(QrUtils::isFmtGeneralOptic("123", examId));
}

// The general code has a student field of zeros, and the last text is a 14-digit classic code.
// Both must be refused as student forms.
TEST(FmtQrTest, StudentFormNeedsANonZeroStudent) {
    EXPECT_TRUE(BaseQr::FromText(kFmt)->IsStudentForm());
    EXPECT_FALSE(BaseQr::FromText(kGeneralFmt)->IsStudentForm());
    EXPECT_FALSE(BaseQr::FromText("00120000123200")->IsStudentForm());
}

// One row of the table below. The valid flag is compared with the held classic code, not with the
// BaseQr around it, and shortQr is also the expected answer of IsGeneralOptic().
struct ClassicCase {
    const char* name;
    std::string code;
    bool valid;
    bool test;
    bool shortQr;
    std::map<QrProperty, std::string> present;
    std::vector<QrProperty> absent;
};

class ClassicQrTest : public testing::TestWithParam<ClassicCase> {};

// The same checks run for each row. A property listed as present may still be an empty text, while
// an absent one must have no value at all.
TEST_P(ClassicQrTest, ExposesTheFieldsOfItsKind) {
    const ClassicCase& c = GetParam();
    const auto qr = BaseQr::FromText(c.code);
    ASSERT_TRUE(qr);
    ASSERT_TRUE(qr->classicQr());
    EXPECT_FALSE(qr->fmtQr());
    EXPECT_EQ(qr->classicQr()->IsValidQr(), c.valid);
    EXPECT_EQ(qr->IsTest(), c.test);
    EXPECT_EQ(qr->classicQr()->IsShortQr(), c.shortQr);
    EXPECT_EQ(qr->IsGeneralOptic(), c.shortQr);
    for (const auto& [key, value] : c.present) EXPECT_EQ(qr->GetProperty(key), value);
    for (const auto key : c.absent) EXPECT_FALSE(qr->GetProperty(key).has_value());
}

// The fourth digit is the exam type and decides how the last three digits of a 14-digit code are
// cut. With 2, "073" becomes optic type "07" and joker "3"; with 3, "102" becomes booklet "1" and
// seance "02". The six-digit code gives type "4" and an exam id that is present but empty. With
// fifteen digits the test flag is still set by the 2, though the code is invalid and has no
// fields.
INSTANTIATE_TEST_SUITE_P(
    Codes, ClassicQrTest,
    testing::Values(
        ClassicCase{"test_code",
                    "1232" "0000045" "07" "3",
                    true,
                    true,
                    false,
                    {{QrProperty::Establishment, "123"},
                     {QrProperty::ExamType, "2"},
                     {QrProperty::ExamId, "0000045"},
                     {QrProperty::OpticType, "07"},
                     {QrProperty::Joker, "3"}},
                    {QrProperty::BookletId, QrProperty::SeanceId}},
        ClassicCase{"exam_code",
                    "1233" "0000045" "1" "02",
                    true,
                    false,
                    false,
                    {{QrProperty::ExamType, "3"}, {QrProperty::BookletId, "1"}, {QrProperty::SeanceId, "02"}},
                    {QrProperty::OpticType, QrProperty::Joker}},
        ClassicCase{"short_code",
                    "123456",
                    true,
                    false,
                    true,
                    {{QrProperty::Establishment, "123"}, {QrProperty::ExamType, "4"}, {QrProperty::ExamId, ""}},
                    {QrProperty::OpticType}},
        ClassicCase{"fifteen_digits",
                    "123200000450731",
                    false,
                    true,
                    false,
                    {},
                    {QrProperty::Establishment, QrProperty::ExamId, QrProperty::OpticType}}),
    [](const testing::TestParamInfo<ClassicCase>& info) { return std::string(info.param.name); });

// Validity is judged on two levels: BaseQr accepts fifteen digits, while the classic code inside
// does not. Callers that need fields have to check the inner code or the property itself.
TEST(BaseQrTest, FifteenDigitsAreAValidBaseWithAnInvalidClassicCode) {
    const auto qr = BaseQr::FromText("123200000450731");
    ASSERT_TRUE(qr);
    EXPECT_TRUE(qr->IsValidQr());
    EXPECT_FALSE(qr->GetProperty(QrProperty::Establishment).has_value());
}

// The length of the last piece decides: 5, 7 and 13 characters give null, also behind a URL.
// "abc/" ends in an empty piece and gives null as well, unlike a text that is empty from the
// start.
TEST(BaseQrTest, TextsThatCannotBeACodeGiveNoObject) {
    for (const std::string text : {"12345", "https://x.example/12345", "1234567", "1234567890123", "abc/"}) {
        EXPECT_EQ(BaseQr::FromText(text), nullptr) << text;
    }
    EXPECT_EQ(ClassicQr::FromText("1234567"), nullptr);
    // An empty text builds an empty, invalid code.
    const auto empty = BaseQr::FromText("");
    ASSERT_TRUE(empty);
    EXPECT_FALSE(empty->IsValidQr());
    EXPECT_FALSE(empty->IsTest().has_value());
}

// Goes from a 28-digit code to a classic one on the same object. The old code must be gone, or
// property queries could still answer from it.
TEST(BaseQrTest, ParsingAgainReplacesTheHeldCode) {
    auto qr = BaseQr::FromText(kFmt);
    ASSERT_TRUE(qr->ParseQrText(std::string("12320000045073")));
    EXPECT_FALSE(qr->fmtQr());
    ASSERT_TRUE(qr->classicQr());
    EXPECT_EQ(qr->GetProperty(QrProperty::OpticType), "07");
}

// The text has 14 characters, so the length is accepted and an object is built; the letters A and
// X then make it invalid.
TEST(BaseQrTest, LettersMakeTheCodeInvalid) {
    const auto qr = BaseQr::FromText("12A4567890123X");
    ASSERT_TRUE(qr);
    EXPECT_FALSE(qr->IsValidQr());
    EXPECT_FALSE(qr->GetProperty(QrProperty::Establishment).has_value());
}

TEST(QrUtilsTest, GetIntAndPadding) {
    EXPECT_EQ(QrUtils::GetInt("000000123"), 123);
    EXPECT_EQ(QrUtils::GetInt("-7"), -7);
    EXPECT_EQ(QrUtils::GetInt(" 42 "), 42);
    // One more than the largest 32-bit signed value, 2147483647, gives no value instead of
    // wrapping around.
    EXPECT_FALSE(QrUtils::GetInt("2147483648").has_value());
    EXPECT_FALSE(QrUtils::GetInt("12a").has_value());
    EXPECT_FALSE(QrUtils::GetInt("").has_value());
    EXPECT_FALSE(QrUtils::GetInt(std::nullopt).has_value());
    // Zeros are added on the left up to the given width. A longer text is not cut, and an empty or
    // missing one stays empty instead of turning into zeros.
    EXPECT_EQ(QrUtils::ConvertToQrProperty("7", 3), "007");
    EXPECT_EQ(QrUtils::ConvertToQrProperty("1234", 3), "1234");
    EXPECT_EQ(QrUtils::ConvertToQrProperty("", 3), "");
    EXPECT_EQ(QrUtils::ConvertToQrProperty(std::nullopt, 3), "");
}

// The caller need not know which family the code belongs to. The texts keep the widths of their
// family: a nine-digit exam id from the long code, seven digits from the classic one.
TEST(QrUtilsTest, ExamIdAndOpticTypeOfEitherFamily) {
    EXPECT_EQ(QrUtils::GetExamId(*BaseQr::FromText(kFmt)), "000000123");
    EXPECT_EQ(QrUtils::GetOpticType(*BaseQr::FromText(kFmt)), "101");
    EXPECT_EQ(QrUtils::GetExamId(*BaseQr::FromText("12320000045073")), "0000045");
    EXPECT_EQ(QrUtils::GetOpticType(*BaseQr::FromText("12320000045073")), "07");
    EXPECT_FALSE(QrUtils::GetExamId(*BaseQr::FromText(FmtQr::EmptyQr)).has_value());
}

// The new code is returned and also replaces the text held by the inner FmtQr.
TEST(QrUtilsTest, RemoveStudentIdZeroesTheStudentField) {
    auto qr = BaseQr::FromText(kFmt);
    const auto code = QrUtils::RemoveStudentId(*qr);
    EXPECT_EQ(code, "001" "04" "000000123" "0000000" "101" "2" "01" "0");
    EXPECT_EQ(qr->fmtQr()->QrCode(), *code);
    // The field cut earlier keeps the old number although the code text now has zeros in that
    // place, so after this call the two no longer agree.
    EXPECT_EQ(qr->fmtQr()->GetProperty(QrProperty::StudentDbId), "0004567");
    auto classic = BaseQr::FromText("12320000045073");
    // A classic code has no student field to clear, so nothing is returned.
    EXPECT_FALSE(QrUtils::RemoveStudentId(*classic).has_value());
    auto empty = BaseQr::FromText(FmtQr::EmptyQr);
    EXPECT_FALSE(QrUtils::RemoveStudentId(*empty).has_value());
    EXPECT_EQ(empty->fmtQr()->QrCode(), FmtQr::EmptyQr);
    EXPECT_FALSE(empty->fmtQr()->IsValidQr());
}

// Classic fields are widened to the long layout: exam id "0000045" becomes "000000045", and optic
// type "7" becomes "007". A test gets type 21 and another exam type 22; the student digits and the
// last four digits are zeros.
TEST(QrUtilsTest, GeneralOpticCodesAreTwentyEightDigits) {
    const auto classicTest = BaseQr::FromText("1232" "0000045" "07" "3")->classicQr();
    EXPECT_EQ(QrUtils::ConvertToGeneralOpticQrCode(*classicTest, "7"),
              "123" "21" "000000045" "0000000" "007" "0000");
    const auto classicExam = BaseQr::FromText("1233" "0000045" "1" "02")->classicQr();
    EXPECT_EQ(QrUtils::ConvertToGeneralOpticQrCode(*classicExam, "201").substr(3, 2), "22");

    const auto fmt = BaseQr::FromText(kFmt)->fmtQr();
    EXPECT_EQ(QrUtils::ConvertToGeneralOpticQrCode(*fmt, "101", "55"), "001" "21" "000000055" "0000000" "101" "0000");
    // The other direction takes the establishment as an argument and pads it, "9" to "009". A test
    // gets type 01; the code of type 22 below gets 11, hence "01211" with establishment "12".
    const std::string converted = QrUtils::ConvertGeneralToFmtQrCode(*fmt, "101", "55", "9");
    EXPECT_EQ(converted, "009" "01" "000000055" "0000000" "101" "0000");
    EXPECT_EQ(converted.size(), 28u);
    const auto prep = BaseQr::FromText(kGeneralFmt)->fmtQr();
    EXPECT_EQ(QrUtils::ConvertGeneralToFmtQrCode(*prep, "201", "8", "12").substr(0, 5), "01211");
    EXPECT_EQ(QrUtils::ConvertToGeneralOpticQrCode(*classicTest, "7").size(), 28u);
}

// The decoder gives its corner points in the order bottom left, top left, top right, and they
// become q3p, q2p and q1p. The y axis points down, so the point with y = 90 is the lower one.
TEST(QrResultTest, CutsTheLastFourteenCharactersAndNamesTheCorners) {
    Engine::QrDecodeResult decoded{"https://x/" + kFmt, "QRCode", true, {{10, 90}, {10, 10}, {90, 10}}};
    const auto r = QrResult::FromDecoderResult(decoded);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->qrOrginal, decoded.text);
    // The long code has 28 characters, so its last fourteen are its second half and start at the
    // student field.
    EXPECT_EQ(r->qrText, kFmt.substr(14));
    EXPECT_EQ(r->q3p, cv::Point2f(10, 90));
    EXPECT_EQ(r->q2p, cv::Point2f(10, 10));
    EXPECT_EQ(r->q1p, cv::Point2f(90, 10));
    EXPECT_EQ(r->ToString(), "q1p: (90.0, 10.0)  q2p: (10.0, 10.0)  q3p: (10.0, 90.0)");

    const auto test = QrResult::FromText("1232" "0000045" "07" "3");
    ASSERT_TRUE(test);
    EXPECT_TRUE(test->IsTest());
    // The dictionary has int keys taken from two enums: QRCodeFieldOffline for a test code,
    // QRCodeField for an exam code. at() throws on a missing key, which fails the test.
    EXPECT_EQ(test->decodedQRCodeDict.at(static_cast<int>(QRCodeFieldOffline::OPTIC_TURU)), "07");
    EXPECT_EQ(test->decodedQRCodeDict.at(static_cast<int>(QRCodeFieldOffline::SONRAKAM)), "3");
    const auto exam = QrResult::FromText("1233" "0000045" "1" "02");
    EXPECT_EQ(exam->decodedQRCodeDict.at(static_cast<int>(QRCodeField::BOOKLET_ID)), "1");
    EXPECT_EQ(exam->decodedQRCodeDict.at(static_cast<int>(QRCodeField::OTURUM_ID)), "02");
    EXPECT_TRUE(QrResult::FromText("123456")->isShortQr);
    EXPECT_FALSE(QrResult::FromText("123").has_value());
    EXPECT_FALSE(QrResult::FromText("1234567").has_value());
}

// Reads a drawn code through FmtQr, BaseQr and Qr. The log capture is created before the first
// read because the lines are checked at the end.
TEST(QrPictureTest, FmtCodeIsReadFromAPicture) {
    LogCapture log;
    const auto picture = Picture(ZXing::BarcodeFormat::QRCode, kFmt);
    const auto fmt = FmtQr::FromTexture(picture);
    ASSERT_TRUE(fmt);
    EXPECT_TRUE(fmt->IsValidQr());
    EXPECT_EQ(fmt->GetProperty(QrProperty::OpticType), "101");
    ASSERT_TRUE(fmt->qrResult());
    EXPECT_LT(fmt->qrResult()->q2p.x, fmt->qrResult()->q1p.x);  // top-left left of top-right
    EXPECT_LT(fmt->qrResult()->q2p.y, fmt->qrResult()->q3p.y);  // top-left above bottom-left
    const auto base = BaseQr::FromTexture(picture);
    ASSERT_TRUE(base);
    EXPECT_TRUE(base->IsFmt());
    EXPECT_TRUE(base->qrDecoderResult.has_value());
    EXPECT_TRUE(Qr::FromTexture(picture)->QrInfo().has_value());
    EXPECT_TRUE(log.Has(Pleko::Utils::LogLevel::Error, "[QR] CODE: " + kFmt));
    EXPECT_TRUE(log.Has(Pleko::Utils::LogLevel::Info, "[QR] " + kFmt));
}

// The barcode text has the fourteen characters of a classic code, so it is refused for its format
// and not for its length. The result is still an object, one without decoder data or a valid code.
TEST(QrPictureTest, OtherBarcodesAndShortTextsCountAsNoCode) {
    const auto barcode = Picture(ZXing::BarcodeFormat::Code128, "12345678901234");
    const auto fromBarcode = BaseQr::FromTexture(barcode);
    ASSERT_TRUE(fromBarcode);
    EXPECT_FALSE(fromBarcode->IsValidQr());
    EXPECT_FALSE(fromBarcode->qrDecoderResult.has_value());
    EXPECT_FALSE(fromBarcode->QrInfo().has_value());

    // Nine characters cannot be cut into classic fields: no code is seen.
    const auto odd = Qr::FromTexture(Picture(ZXing::BarcodeFormat::QRCode, "ABCDEFGHI"));
    EXPECT_FALSE(odd->qrDecoderResult.has_value());
    EXPECT_FALSE(odd->QrInfo().has_value());
}

}  // namespace
