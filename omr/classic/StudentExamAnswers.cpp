/*
 * Keeps the outcome of one question while its marked bubbles are reported one at a time, and
 * converts between option letters and flat bubble indexes. The constructor fixes the correct
 * bubble; each mark then moves the state from Empty to Correct or Wrong, and Wrong is final.
 */
#include "omr/classic/StudentExamAnswers.h"

namespace quembry::OpticReads {

StudentExamAnswers::StudentExamAnswers(int questionIndex_, const std::string& correctAnswer_, int optionLength,
                                       const std::vector<cv::Point2f>& answerTemplateList)
    : questionIndex(questionIndex_),
      questionNum(questionIndex_ + 1),
      correctAnswer(correctAnswer_),
      correctAnswerIndex(GetOptionIndex(questionIndex_, correctAnswer_, optionLength)) {
    // `at` throws std::out_of_range when the template lacks this bubble.
    correctAnswerPoint = answerTemplateList.at(static_cast<std::size_t>(correctAnswerIndex));
}

void StudentExamAnswers::SetStudentAnswer(int optionIndex, int optionLength,
                                          const std::vector<cv::Point2f>& answerTemplateList) {
    // The index holds the latest mark, while the points collect every one.
    studentAnswerIndex = optionIndex;
    studentAnswerPoints.push_back(answerTemplateList.at(static_cast<std::size_t>(optionIndex)));
    switch (answer) {
    case MarkedQuestionState::Empty:
        studentAnswer = GetOption(optionIndex, optionLength);
        answer = optionIndex == correctAnswerIndex ? MarkedQuestionState::Correct : MarkedQuestionState::Wrong;
        break;
    case MarkedQuestionState::Correct:
        // Two marks are never right.
        studentAnswer = GetOption(optionIndex, optionLength);
        answer = MarkedQuestionState::Wrong;
        break;
    // Further marks keep the letter: with key "A", marks B then D leave "B", but with key "B" the
    // same marks leave "D".
    case MarkedQuestionState::Wrong:
        break;
    }
}

int StudentExamAnswers::GetOptionIndex(const std::string& optionKey) {
    if (optionKey == "B") return 1;
    if (optionKey == "C") return 2;
    if (optionKey == "D") return 3;
    if (optionKey == "E") return 4;
    return 0;
}

int StudentExamAnswers::GetOptionIndex(int questionindex, const std::string& optionKey, int optionLength) {
    // Question 3, option "C" of 5 gives 2 + 3 * 5 = 17.
    return GetOptionIndex(optionKey) + questionindex * optionLength;
}

std::string StudentExamAnswers::GetOption(int index, int optionLength) {
    static const char* kLetters[] = {"A", "B", "C", "D", "E"};
    // The reverse step: 17 % 5 = 2, which is "C". The check avoids a division by zero.
    const int option = optionLength > 0 ? index % optionLength : index;
    return option >= 0 && option <= 4 ? kLetters[option] : "*";
}

}  // namespace quembry::OpticReads
