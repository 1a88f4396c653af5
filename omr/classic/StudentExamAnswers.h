#pragma once

#include <opencv2/core/types.hpp>

#include <optional>
#include <string>
#include <vector>

namespace quembry::OpticReads {

enum class MarkedQuestionState { Empty = 0, Correct = 1, Wrong = 2 };

// One question of a classic sheet as the evaluator reads it. Bubbles are numbered by a flat option
// index: question q, option o has index q * optionLength + o, as in the bubble template.
class StudentExamAnswers {
public:
    // `answerTemplateList` must hold the correct option's bubble; the evaluator checks that first.
    StudentExamAnswers(int questionIndex, const std::string& correctAnswer, int optionLength,
                       const std::vector<cv::Point2f>& answerTemplateList);

    // Records one marked bubble.
    void SetStudentAnswer(int optionIndex, int optionLength, const std::vector<cv::Point2f>& answerTemplateList);

    // "A".."E" give 0..4; anything else counts as 0.
    static int GetOptionIndex(const std::string& optionKey);
    static int GetOptionIndex(int questionindex, const std::string& optionKey, int optionLength);
    // The letter of a flat index; an option above 4 is "*".
    static std::string GetOption(int index, int optionLength);
    static int GetQuestionIndex(int index, int optionLength) { return index / optionLength; }

    int questionIndex = 0;
    int questionNum = 0;
    std::string correctAnswer;
    std::string studentAnswer = "O";
    cv::Point2f correctAnswerPoint;
    std::vector<cv::Point2f> studentAnswerPoints;
    std::optional<int> studentAnswerIndex;
    int correctAnswerIndex = 0;
    MarkedQuestionState answer = MarkedQuestionState::Empty;
};

}  // namespace quembry::OpticReads
