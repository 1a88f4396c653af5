#pragma once

#include <string>

namespace quembry::AppMenu {

// The screens of the application. A value's name is the menu's name and the last part of
// its template path "Menus/" + name.
enum class AppMenus {
    LoginMenu = 0,
    MainMenu = 1,
    LessonMenu = 2,
    FilterPopupDynamic = 3,
    BasicVideoPlayer = 4,
    ExamMenu = 5,
    ExamAnswerMenu = 6,
    HomeworkDetailPopup = 7,
    OnlinePrepsMenu = 8,
    PrepMiniReportMenu = 9,
    PrepAnswerMenu = 10,
    VirtualClassMenu = 11,
    OpticFormReaderMenu = 12,
    PrivateOnlinePrepsMenu = 13,
    ExamManuelForm = 14,
    PDFExamMenu = 15,
    DateTimePickerPopup = 16,
    SelectOpticTypePopup = 17,
};

std::string ToString(AppMenus menu);

}  // namespace quembry::AppMenu
