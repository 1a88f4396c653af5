#pragma once

#include "forms/qr/BaseQr.h"
#include "forms/qr/ClassicQr.h"
#include "forms/qr/FmtQr.h"

#include <cstdint>
#include <optional>
#include <string>

namespace quembry::QRCOde {

class QrUtils {
public:
    // A signed 32-bit decimal integer (surrounding white space allowed), or none.
    static std::optional<std::int32_t> GetInt(const std::optional<std::string>& val);
    // Left-padded with "0" to `length`; a longer input is kept whole; none or "" gives "".
    static std::string ConvertToQrProperty(const std::optional<std::string>& input, int length);

    // True for a valid 28-digit code whose exam id is 0; `examId` gets the parsed exam id.
    static bool isFmtGeneralOptic(const std::string& qr, std::optional<std::int32_t>& examId);
    static bool isFmtGeneralOptic(const std::string& qr);

    static std::optional<std::string> GetExamId(const BaseQr& input);
    static std::optional<std::string> GetOpticType(const BaseQr& input);

    // The FMT code with the student field zeroed; it also becomes the held FmtQr's code
    // (its properties stay as they were). None, with nothing changed, unless a valid
    // FmtQr is held.
    static std::optional<std::string> RemoveStudentId(BaseQr& input);

    // 28-digit general-form codes.
    static std::string ConvertToGeneralOpticQrCode(const ClassicQr& input, const std::string& opticType);
    static std::string ConvertToGeneralOpticQrCode(const FmtQr& input, const std::string& opticType,
                                                   const std::string& examId);
    // `businessId` is the institution of the running configuration.
    static std::string ConvertGeneralToFmtQrCode(const FmtQr& input, const std::string& opticType,
                                                 const std::string& examId, const std::string& businessId);
};

}  // namespace quembry::QRCOde
