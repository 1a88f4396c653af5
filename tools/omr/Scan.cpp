/*
 * Makes the output folder and writes pictures into it for the scan commands, turning failures into
 * a message and false.
 */
#include "tools/omr/Scan.h"

namespace quembry::Tools::Omr {

bool MakeOutFolder(const std::filesystem::path& out) {
    std::error_code error;
    std::filesystem::create_directories(out, error);
    // create_directories also returns false for a folder that already exists, so the error code
    // decides, not the result.
    if (!error) return true;
    std::cerr << "quembry-omr: cannot make the folder " << out.string() << ": " << error.message() << "\n";
    return false;
}

bool WriteInto(const std::filesystem::path& out, const std::string& name, const cv::Mat& picture) {
    const auto path = out / name;
    if (WritePng(picture, path)) return true;
    std::cerr << "quembry-omr: cannot write " << path.string() << "\n";
    return false;
}

}  // namespace quembry::Tools::Omr
