#pragma once

#include "forms/tarsel/Models.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace quembry::OpticReads {

// One layout of the Tarsel family: a grid of `cols` x 12 square cells.
class TarselFormModel {
public:
    virtual ~TarselFormModel() = default;

    std::string Id;  // the type code printed on the sheet
    std::int32_t cols = 0;
    std::int32_t rows = 12;

    virtual const std::vector<TarselExamPanel>& ExamPanels() const = 0;
    virtual const TarselStudentNoPanel& StudentNoPanel() const = 0;
    virtual const TarselExamIdPanel& ExamIdPanel() const = 0;
};

// A layout whose three panels are fixed when it is made.
class TarselFixedForm : public TarselFormModel {
public:
    TarselFixedForm(std::string id, std::int32_t columns, std::int32_t examIdWidth, std::int32_t panelWidth,
                    std::vector<std::int32_t> panelXs);

    const std::vector<TarselExamPanel>& ExamPanels() const override { return _examPanels; }
    const TarselStudentNoPanel& StudentNoPanel() const override { return _studentNoPanel; }
    const TarselExamIdPanel& ExamIdPanel() const override { return _examIdPanel; }

private:
    std::vector<TarselExamPanel> _examPanels;
    TarselStudentNoPanel _studentNoPanel;
    TarselExamIdPanel _examIdPanel;
};

class TarselForm17 : public TarselFixedForm {
public:
    TarselForm17();
};
class TarselForm19 : public TarselFixedForm {
public:
    TarselForm19();
};
class TarselForm27 : public TarselFixedForm {
public:
    TarselForm27();
};
class TarselForm31 : public TarselFixedForm {
public:
    TarselForm31();
};

using TarselForms = std::vector<std::unique_ptr<TarselFormModel>>;

// The known layouts in the order the reader tries them: 17, 19, 27, 31.
TarselForms MakeTarselForms();

// The first layout whose Id begins with the code's first four characters; null when none does.
const TarselFormModel* FindTarselForm(const TarselForms& forms, const std::string& opticType);

// The layout of `cols` columns; null when there is none.
const TarselFormModel* TarselFormOfCols(const TarselForms& forms, int cols);

}  // namespace quembry::OpticReads
