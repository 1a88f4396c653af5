#pragma once

#include "engine/device/Texture.h"
#include "forms/qr/BaseQr.h"
#include "forms/qr/QrProperty.h"

#include <opencv2/core.hpp>

#include <memory>
#include <string>

namespace quembry::OpticReads {

class OpticReadModule;

// Reading a found FMT sheet on the reader: the marks, the answer key, the marked sheet and saving.
class FMTReadUtils {
public:
    // Reads the marks, gives them to the panels and asks the service for the answer key; once it
    // has arrived, shows the marked sheet.
    static void ReadCroppedAreaFMT(OpticReadModule& reader);
    // The cell reader on the reader's working image; fills the template's mark grid.
    static void ReadFMTPaper(OpticReadModule& reader);
    // A copy of a 28-character FMT code with one property replaced; null unless `baseQr` holds a
    // valid FMT code.
    static std::shared_ptr<QRCOde::BaseQr> CreateNewQr(const QRCOde::BaseQr& baseQr, QRCOde::QrProperty prop,
                                                       const std::string& newVal);
    // Draws what was read; raises ShowForm with the picture and ShowSaveBtn.
    static void ShowMarkedCells(OpticReadModule& reader);
    // Draws right and wrong answers after saving; raises ShowForm.
    static void ShowExamResult(OpticReadModule& reader);
    static void SaveExamFMT(OpticReadModule& reader);
    // Fills `texture` with the RGBA picture `rgba`, top row first.
    static void SetTexture(Engine::Texture& texture, const cv::Mat& rgba);
};

}  // namespace quembry::OpticReads
