#pragma once

#include "forms/fmt/FmtDto.h"
#include "omr/fmt/MarkReview.h"
#include "omr/read/OpticReadModule.h"

#include <opencv2/core.hpp>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace quembry::OpticReads {

// The outcome of reading one still picture.
struct OfflineRead {
    bool found = false;
    std::string reason;  // why nothing was read
    std::string family;  // "FMT", "Classic", or empty without a code
    std::string qr;      // the decoded code
    std::string templateName;
    std::optional<FmtDto> dto;  // the template as it read the sheet
    std::vector<ReviewItem> review;
    ReadTimings ms;
    cv::Mat markedSheet;  // the ShowForm picture (RGBA), empty when nothing was shown
};

// Reads still pictures with the camera reader itself: each picture is pushed as camera frames
// into an OpticReadModule on a test feed, with templates from a folder and an answer key given
// here instead of the service. Makes its own runtime; one reader at a time.
class OfflineReader {
public:
    // `key`: the answer letters in question order; none reads every question against "O", so that
    // a question with two marks reads as its first.
    OfflineReader(std::filesystem::path templates, std::optional<std::string> key);

    // `rgba`: any RGBA picture; one larger than 640 x 480 is scaled down to fit, as a camera
    // delivers it.
    OfflineRead Read(const cv::Mat& rgba);

private:
    std::filesystem::path _templates;
    std::optional<std::string> _key;
};

// A picture scaled down, keeping its shape, to fit 640 x 480; smaller pictures stay as they are.
cv::Mat FitToFrame(const cv::Mat& rgba);

// Why a picture cannot be read (empty, not RGBA, or too small), or nothing when it can.
std::optional<std::string> PictureProblem(const cv::Mat& picture);

}  // namespace quembry::OpticReads
