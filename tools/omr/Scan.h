#pragma once

#include "tools/common/Pictures.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

namespace quembry::Tools::Omr {

// Makes the --out folder; false, with the reason on standard error, when it cannot be made.
bool MakeOutFolder(const std::filesystem::path& out);

// Writes `picture` as `out`/`name`; false, with the reason on standard error, when it cannot.
bool WriteInto(const std::filesystem::path& out, const std::string& name, const cv::Mat& picture);

// Reads each picture with `read` (RGBA picture -> a record with `reason` and `markedSheet`) and prints
// `toJson(image, record)` as one line; with `out`, each marked sheet is written there under the
// picture's name. Returns 0, or 1 when a picture could not be read or written.
template <class Record, class Read, class ToJson>
int ScanPictures(const std::vector<std::string>& images, const std::optional<std::filesystem::path>& out, Read read,
                 ToJson toJson) {
    int status = 0;
    for (const std::string& image : images) {
        const cv::Mat rgba = LoadRgba(image);
        Record record;
        if (rgba.empty()) {
            record.reason = "cannot read the picture file";
            std::cerr << "quembry-omr: cannot read " << image << "\n";
            status = 1;
        } else {
            record = read(rgba);
        }
        std::cout << toJson(image, record).dump() << std::endl;
        if (out && !record.markedSheet.empty() &&
            !WriteInto(*out, std::filesystem::path(image).stem().string() + ".png", record.markedSheet)) {
            status = 1;
        }
    }
    return status;
}

}  // namespace quembry::Tools::Omr
