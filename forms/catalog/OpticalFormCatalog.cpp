/*
 * Turns the JSON text of the form catalogue into OpticalForms and looks layouts up by code. A load
 * goes from file to text to ParseOpticalForms, which builds each record through the Read
 * overloads; these leave the target at its default when a key is absent or has the wrong type.
 * Only a text that is not a JSON object fails as a whole. The result replaces the stored
 * catalogue, which lookups then search.
 */
#include "forms/catalog/OpticalFormCatalog.h"

#include "forms/qr/FormsLog.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <limits>
#include <sstream>
#include <type_traits>

namespace quembry::OpticReads {
namespace {

using nlohmann::json;

void Read(const json& o, const char* key, std::string& out) {
    if (const auto it = o.find(key); it != o.end() && it->is_string()) out = it->get<std::string>();
}

void Read(const json& o, const char* key, bool& out) {
    if (const auto it = o.find(key); it != o.end() && it->is_boolean()) out = it->get<bool>();
}

// Converts one JSON value and touches `out` only on success. An integer target refuses 5.0, since
// JSON stores that as a floating-point number, while a float target takes both 5 and 5.0.
template <class Number>
bool AsNumber(const json& v, Number& out) {
    if constexpr (std::is_integral_v<Number>) {
        if (!v.is_number_integer()) return false;
        // The value is read in 64 bits and checked before narrowing: 3000000000 is refused for a
        // 32-bit field instead of wrapping to a negative number.
        const auto wide = v.get<std::int64_t>();
        if (wide < std::numeric_limits<Number>::min() || wide > std::numeric_limits<Number>::max()) return false;
        out = static_cast<Number>(wide);
    } else {
        if (!v.is_number()) return false;
        out = v.get<Number>();
    }
    return true;
}

template <class Number>
void Read(const json& o, const char* key, Number& out) {
    // The result is ignored on purpose: a value that does not convert leaves the field as it was.
    if (const auto it = o.find(key); it != o.end()) AsNumber(*it, out);
}

// A list keeps the items of the right type.
template <class Number>
void Read(const json& o, const char* key, std::vector<Number>& out) {
    const auto it = o.find(key);
    if (it == o.end() || !it->is_array()) return;
    // Cleared only once the key is known to hold an array. Items that do not convert are left out
    // and the rest close up, so [10, "x", 20] becomes {10, 20}.
    out.clear();
    for (const auto& v : *it) {
        Number n{};
        if (AsNumber(v, n)) out.push_back(n);
    }
}

StudentNoDto ReadStudentNo(const json& o) {
    StudentNoDto s;
    Read(o, "NumberPos", s.NumberPos);
    Read(o, "NumberLength", s.NumberLength);
    Read(o, "Radius", s.Radius);
    Read(o, "XOffset", s.XOffset);
    Read(o, "YOffset", s.YOffset);
    return s;
}

OpticalForm ReadForm(const json& o) {
    OpticalForm f;
    Read(o, "OpticCode", f.OpticCode);
    Read(o, "O1", f.O1);
    Read(o, "O2", f.O2);
    Read(o, "O3", f.O3);
    Read(o, "O4", f.O4);
    Read(o, "Q1", f.Q1);
    Read(o, "Q2", f.Q2);
    Read(o, "Q3", f.Q3);
    Read(o, "IsVertical", f.IsVertical);
    Read(o, "CornerEff", f.CornerEff);
    Read(o, "RoiSize", f.RoiSize);
    Read(o, "Questions", f.Questions);
    Read(o, "Options", f.Options);
    Read(o, "Radius", f.Radius);
    Read(o, "formOffset", f.formOffset);
    Read(o, "xOffset", f.xOffset);
    Read(o, "yOffset", f.yOffset);
    Read(o, "HasStudentNumber", f.HasStudentNumber);
    if (const auto it = o.find("Columns"); it != o.end() && it->is_array()) {
        for (const auto& c : *it) {
            if (!c.is_object()) continue;
            Column col;
            Read(c, "Questions", col.Questions);
            Read(c, "Point", col.Point);
            f.Columns.push_back(std::move(col));
        }
    }
    if (const auto it = o.find("StudentNo"); it != o.end() && it->is_object()) f.StudentNo = ReadStudentNo(*it);
    return f;
}

}  // namespace

std::optional<OpticalForms> OpticalFormCatalog::ParseOpticalForms(const std::string& jsonText) {
    // With exceptions turned off, a syntax error comes back as a discarded value, which the next
    // line tests.
    const json root = json::parse(jsonText, nullptr, false);
    if (root.is_discarded() || !root.is_object()) return std::nullopt;
    OpticalForms forms;
    if (const auto it = root.find("QR"); it != root.end() && it->is_array()) {
        for (const auto& v : *it) {
            if (v.is_string()) forms.QR.push_back(v.get<std::string>());
        }
    }
    if (const auto it = root.find("Data"); it != root.end() && it->is_array()) {
        for (const auto& v : *it) {
            if (v.is_object()) forms.Data.push_back(ReadForm(v));
        }
    }
    return forms;
}

bool OpticalFormCatalog::LoadOpticalSheetsDTO(const std::string& jsonText) {
    // The old catalogue is overwritten even when parsing fails, so after a failed load every
    // lookup returns null.
    _opticalSheets = ParseOpticalForms(jsonText);
    if (!_opticalSheets) Forms::FormsLog(Forms::LogLevel::Error, "OpticalForms", "the form catalogue is not valid JSON");
    return _opticalSheets.has_value();
}

bool OpticalFormCatalog::LoadOpticalSheetsFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        // A missing file drops the earlier catalogue too, the same outcome as a text that cannot
        // be parsed.
        _opticalSheets.reset();
        Forms::FormsLog(Forms::LogLevel::Error, "OpticalForms", "the form catalogue is missing: " + path.string());
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    return LoadOpticalSheetsDTO(text.str());
}

const OpticalForm* OpticalFormCatalog::GetOpticForm(const std::string& opticType) const {
    if (!_opticalSheets) return nullptr;
    for (const auto& f : _opticalSheets->Data) {
        // The pointer refers into the stored catalogue, so it must not be used after another load.
        // When two entries share a code, the earlier one hides the later.
        if (f.OpticCode == opticType) return &f;
    }
    return nullptr;
}

}  // namespace quembry::OpticReads
