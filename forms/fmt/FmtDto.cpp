/*
 * Lays an answer key over the exam panels of a template and gathers the readings of a sheet. The
 * key goes in name order, into both the panel and form-wide totals. SetMarkedCells then passes the
 * filled mark grid to the panels and reads those that are not exams. SetExamPanelResults comes
 * last, because it needs the marks and compares them with the key values.
 */
#include "forms/fmt/FmtDto.h"

#include "forms/fmt/CellData.h"
#include "forms/qr/FormsLog.h"

#include <algorithm>

namespace quembry::OpticReads {
namespace {

// A panel's key values are cleared with its key text, so a sheet read a second time is not
// compared against the values of the first key as well.
void ClearPanelKey(FmtPanel& panel) {
    panel.correctAnswerSheet.clear();
    panel.questionAnswersVal.clear();
}

}  // namespace

// Reorders `panels` in place, so pointers and indices taken earlier, such as those in
// selectedExamPanels, may then refer to other panels.
std::vector<FmtPanel>& FmtDto::SortPanelsByName() {
    std::stable_sort(panels.begin(), panels.end(), [](const FmtPanel& a, const FmtPanel& b) { return a.name < b.name; });
    return panels;
}

// The pointers refer into `panels` and hold only until it is sorted or resized again.
std::vector<FmtPanel*> FmtDto::ExamPanels() {
    SortPanelsByName();
    std::vector<FmtPanel*> out;
    for (auto& p : panels) {
        if (p.IsExamPanel()) out.push_back(&p);
    }
    return out;
}

// Writes the panel's key and the form-wide key together, so the form-wide one stays the panels'
// keys joined in the order they were filled.
void FmtDto::AppendKey(FmtPanel& panel, char32_t c, std::int32_t value) {
    const std::string text = EncodeUtf8(c);
    panel.correctAnswerSheet += text;
    answerKeys += text;
    questionAnswersVal.push_back(value);
    panel.questionAnswersVal.push_back(value);
}


void FmtDto::SetQuestionAnswer(const std::string& cevapAnahtari) {
    const auto exams = ExamPanels();
    questionAnswersVal.clear();
    answerKeys.clear();
    const std::u32string key = DecodeUtf8Lenient(cevapAnahtari);
    std::size_t p = 0;
    for (std::size_t i = 0; i < exams.size() && p < key.size(); ++i) {
        FmtPanel& panel = *exams[i];
        const auto length = static_cast<std::size_t>(panel.questionLength);
        ClearPanelKey(panel);
        // The upper bound stops at the end of a short key, so the last panel reached may be filled
        // only in part.
        for (std::size_t k = p; k < std::min(key.size(), p + length); ++k) {
            if (const auto v = CellValue(key[k])) AppendKey(panel, key[k], *v);
        }
        // Moves on by the full panel length even if characters were dropped, so the next panel
        // still starts at its own place: after a panel of 20 questions it begins at key[20].
        p += length;
    }
}

bool FmtDto::SetQuestionAnswer(const std::vector<FmtKeyEntry>& val) {
    const auto exams = ExamPanels();
    questionAnswersVal.clear();
    answerKeys.clear();
    for (std::size_t a = 0; a < exams.size() && a < val.size(); ++a) {
        ClearPanelKey(*exams[a]);
        exams[a]->qrCode = val[a].TestKodu;
        const std::u32string chars = DecodeUtf8Lenient(val[a].CevapAnahtari);
        // Counted in code points, not bytes, so a letter such as Ş takes one question.
        const bool spills = chars.size() > static_cast<std::size_t>(exams[a]->questionLength);
        std::size_t current = a;
        std::size_t given = 0;
        for (const char32_t c : chars) {
            const auto v = CellValue(c);
            if (!v) {
                Forms::FormsLog(Forms::LogLevel::Error, "FMT", "answer key character without a value: " + EncodeUtf8(c));
                // What was laid down before this character stays in the panels, so after false the
                // key is incomplete.
                return false;
            }
            // A long entry goes on into the following panels; a key longer than all of them
            // has nowhere to go and its end is dropped.
            if (spills && given == static_cast<std::size_t>(exams[current]->questionLength)) {
                if (current + 1 >= exams.size()) break;
                ++current;
                given = 0;
                // The panel spilled into may hold an earlier key, which has to go before this one
                // is appended.
                ClearPanelKey(*exams[current]);
            }
            AppendKey(*exams[current], c, *v);
            ++given;
        }
        // Skips the panels the entry spilled into. Panels and entries share the index: with panels
        // of 20 questions, an entry of 30 fills panels 0 and 1, and the loop goes on with panel 2
        // and entry 2.
        a = current;
    }
    return true;
}

int FmtDto::OptionsCount() const {
    for (const auto& p : panels) {
        if (p.IsExamPanel()) return p.panelMat.cols;
    }
    return 4;
}

void FmtDto::SetMarkedCells() {
    for (auto& p : panels) p.SetMarkedCells(cells);
    for (auto& p : panels) {
        // Exam panels are left to SetExamPanelResults, which scores them against the key.
        if (p.IsExamPanel()) continue;
        const std::string result = p.GetPanelResult();
        Forms::FormsLog(Forms::LogLevel::Warning, "FMT", "Panel Result: " + p.name + " " + result);
    }
}

void FmtDto::SetExamPanelResults() {
    selectedExamPanels.clear();
    // A sitting decides the panels only if the template lists sittings and one is selected;
    // otherwise each panel with EXAM in its panelName is taken.
    const bool bySeance = seances && !seances->empty() && selectedSeance;
    for (std::size_t i = 0; i < panels.size(); ++i) {
        const FmtPanel& p = panels[i];
        const bool chosen = bySeance ? std::find(selectedSeance->examPanels.begin(), selectedSeance->examPanels.end(),
                                                 p.panelName) != selectedSeance->examPanels.end()
                                     : p.panelName.find("EXAM") != std::string::npos;
        // Indices are stored rather than pointers, so they stay usable when the vector reallocates
        // or the whole object is copied.
        if (chosen) selectedExamPanels.push_back(i);
    }
    studentAnswers.clear();
    for (auto* p : SelectedExamPanels()) {
        p->ReadExamPanel(true);
        studentAnswers += p->studentAnswers;
        Forms::FormsLog(Forms::LogLevel::Warning, "FMT", p->name + " : " + p->studentAnswers);
    }
}

std::vector<FmtPanel*> FmtDto::SelectedExamPanels() {
    std::vector<FmtPanel*> out;
    for (const auto i : selectedExamPanels) {
        // An index past the end is skipped, in case `panels` shrank after the selection.
        if (i < panels.size()) out.push_back(&panels[i]);
    }
    return out;
}

FmtPanel* FmtDto::GetPanel(const std::string& panelName) {
    for (auto& p : panels) {
        // This is a substring match, so "CLASS" also finds a panel named CLASSNAME if that one
        // comes first in the current order.
        if (p.name.find(panelName) != std::string::npos) return &p;
    }
    return nullptr;
}

}  // namespace quembry::OpticReads
