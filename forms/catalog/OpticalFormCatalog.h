#pragma once

#include "forms/catalog/Models.h"

#include <filesystem>
#include <optional>
#include <string>

namespace quembry::OpticReads {

// The classic form catalogue, loaded once at start from the resource "Data/opticalforms".
class OpticalFormCatalog {
public:
    // Reads the catalogue's JSON text. Malformed JSON, or a text that is not an object,
    // leaves no catalogue and returns false; a key of the wrong type keeps its zero value.
    bool LoadOpticalSheetsDTO(const std::string& jsonText);
    bool LoadOpticalSheetsFile(const std::filesystem::path& path);

    const std::optional<OpticalForms>& OpticalSheets() const { return _opticalSheets; }

    // The first entry whose code equals `opticType` exactly, or null.
    const OpticalForm* GetOpticForm(const std::string& opticType) const;

    static std::optional<OpticalForms> ParseOpticalForms(const std::string& jsonText);

private:
    std::optional<OpticalForms> _opticalSheets;
};

}  // namespace quembry::OpticReads
