/*
 * Defines the four Tarsel layouts in cell coordinates and finds them by printed code or by column
 * count. The layouts differ in width and panel columns but share their rows: answers and student
 * number fill rows 1 to 10, the identifier row 11. The finders return pointers into the caller's
 * list, valid only while that list keeps the form.
 */
#include "forms/tarsel/TarselFormModel.h"

namespace quembry::OpticReads {

TarselFixedForm::TarselFixedForm(std::string id, std::int32_t columns, std::int32_t examIdWidth,
                                 std::int32_t panelWidth, std::vector<std::int32_t> panelXs) {
    Id = std::move(id);
    cols = columns;
    rows = 12;
    for (const std::int32_t x : panelXs) {
        TarselExamPanel panel;
        panel.cols = panelWidth;
        panel.rows = 10;
        panel.x = x;
        panel.y = 1;
        _examPanels.push_back(panel);
    }
    // On the 17-column form the student number takes columns 2 to 5, beside exam panels at 7 to 10
    // and 12 to 15.
    _studentNoPanel.cols = 4;
    _studentNoPanel.rows = 10;
    _studentNoPanel.x = 2;
    _studentNoPanel.y = 1;
    _examIdPanel.cols = examIdWidth;
    _examIdPanel.rows = 1;
    _examIdPanel.x = 1;
    _examIdPanel.y = 11;
}

TarselForm17::TarselForm17() : TarselFixedForm("010000120", 17, 15, 4, {7, 12}) {}
TarselForm19::TarselForm19() : TarselFixedForm("100000111", 19, 17, 5, {7, 13}) {}
TarselForm27::TarselForm27() : TarselFixedForm("001000111", 27, 17, 4, {7, 12, 17, 22}) {}
TarselForm31::TarselForm31() : TarselFixedForm("110000111", 31, 17, 5, {7, 13, 19, 25}) {}

TarselForms MakeTarselForms() {
    TarselForms forms;
    forms.push_back(std::make_unique<TarselForm17>());
    forms.push_back(std::make_unique<TarselForm19>());
    forms.push_back(std::make_unique<TarselForm27>());
    forms.push_back(std::make_unique<TarselForm31>());
    return forms;
}

const TarselFormModel* FindTarselForm(const TarselForms& forms, const std::string& opticType) {
    if (opticType.size() < 4) {
        return nullptr;
    }
    for (const auto& form : forms) {
        // The other digits are ignored: 010055555 still finds the 17-column form, as both begin
        // with 0100.
        if (form->Id.compare(0, 4, opticType, 0, 4) == 0) {
            return form.get();
        }
    }
    return nullptr;
}

const TarselFormModel* TarselFormOfCols(const TarselForms& forms, int cols) {
    for (const auto& form : forms) {
        if (form->cols == cols) {
            return form.get();
        }
    }
    return nullptr;
}

}  // namespace quembry::OpticReads
