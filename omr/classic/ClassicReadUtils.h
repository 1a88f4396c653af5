#pragma once

#include "forms/catalog/Models.h"
#include "forms/qr/QrResult.h"
#include "omr/read/OpticServices.h"

#include <opencv2/core.hpp>

#include <array>
#include <optional>
#include <vector>

namespace quembry::OpticReads {

class OpticReadModule;

// Reading of classic sheets on the optic reader: the layout from the form catalogue, the sheet
// placed from its QR code and straightened twice (on the predicted, then on the found corner
// marks), the answer key, the evaluation and the save.
class ClassicReadUtils {
public:
    // Points the reader's classic hooks at these operations.
    static void Install(OpticServices& services);

    static std::optional<OpticalForm> FindOpticFormFile(OpticReadModule& reader);
    static bool CropClassicOpticArea(OpticReadModule& reader);
    static void CalculateRotatedCoordinates(OpticReadModule& reader, const QRCOde::QrResult& result, const cv::Mat& mat,
                                            const OpticalForm& classicOpticFormData, bool& isSuccess);
    static std::array<cv::Point2f, 4> sortRotatedRectList(const std::array<cv::Point2f, 4>& rectList, bool isVertical);
    static cv::Mat perspectiveTransform(const cv::Mat& inputMat, const std::array<cv::Point2f, 4>& markerSquares);
    static void GenerateCornerRois(OpticReadModule& reader, const cv::Mat& mat);
    static void FindMarkersFromImage(OpticReadModule& reader, const cv::Mat& cornerMat, const cv::Rect& matRect);
    static void FindMarkerInMat(OpticReadModule& reader, const cv::Mat& cornerMat, const cv::RotatedRect& boundingBox,
                                const cv::Rect& matRect);
    static bool CheckMarkerRects(const OpticReadModule& reader);
    static std::vector<cv::RotatedRect> findRotatedRectsOnImage(OpticReadModule& reader, const cv::Mat& srcMat,
                                                                const std::vector<cv::Rect>& roiList);
    // Top-left, top-right, bottom-left, bottom-right by the centres' x + y and x - y.
    static std::array<cv::RotatedRect, 4> sortRotatedRectList(const std::vector<cv::RotatedRect>& rectList);
    // Maps the marks' inner corners to the picture's corners.
    static cv::Mat perspectiveTransform(const cv::Mat& inputMat, const std::array<cv::RotatedRect, 4>& markerSquares);
    static cv::Point2f RotatePointAroundPivot(cv::Point2f point, cv::Point2f pivot, float degrees);
    static void ReadCroppedAreaClassic(OpticReadModule& reader);
    static void CreateScanedExam(OpticReadModule& reader);
    static void SaveClassicExam(OpticReadModule& reader);
};

}  // namespace quembry::OpticReads
