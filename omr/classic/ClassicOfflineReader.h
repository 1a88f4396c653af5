#pragma once

#include "forms/catalog/Models.h"
#include "omr/read/OpticReadModule.h"

#include <opencv2/core.hpp>

#include <optional>
#include <string>
#include <vector>

namespace quembry::OpticReads {

// The outcome of reading one still picture of a classic sheet.
struct ClassicOfflineRead {
    bool found = false;
    std::string reason;         // why nothing was read
    std::string family;         // "Classic", "FMT", or empty without a code
    std::string qr;
    std::string opticType;      // the layout read with
    std::string answers;        // a letter a question, "O" for none
    std::string studentNumber;
    ReadTimings ms;
    cv::Mat markedSheet;        // the evaluated sheet with its marks drawn (RGBA)
};

// Reads still pictures of classic sheets with the camera reader and the classic reading: the
// picture is pushed as camera frames into an OpticReadModule on a test feed, the layouts come from
// `catalog`, and the service's answers (the key, the option count, the optic type of a
// preparation form) are given here.
class ClassicOfflineReader {
public:
    // `opticType`: the layout of a preparation form, whose type would come from the service.
    ClassicOfflineReader(OpticalForms catalog, std::string key, int options, std::optional<std::string> opticType = {});

    ClassicOfflineRead Read(const cv::Mat& rgba);
    // Frames in turn, the last one repeated, as a camera delivers them while the sheet is held.
    ClassicOfflineRead Read(const std::vector<cv::Mat>& frames);

private:
    OpticalForms _catalog;
    std::string _key;
    int _options;
    std::optional<std::string> _opticType;
};

}  // namespace quembry::OpticReads
