/*
 * Turns a menu value into its name by using the value as an index, so the table must keep the
 * enum's order.
 */
#include "framework/menus/AppMenus.h"

#include <array>

namespace quembry::AppMenu {

std::string ToString(AppMenus menu) {
    static constexpr std::array<const char*, 18> names = {
        "LoginMenu",        "MainMenu",           "LessonMenu",          "FilterPopupDynamic",
        "BasicVideoPlayer", "ExamMenu",           "ExamAnswerMenu",      "HomeworkDetailPopup",
        "OnlinePrepsMenu",  "PrepMiniReportMenu", "PrepAnswerMenu",      "VirtualClassMenu",
        "OpticFormReaderMenu", "PrivateOnlinePrepsMenu", "ExamManuelForm", "PDFExamMenu",
        "DateTimePickerPopup", "SelectOpticTypePopup",
    };
    // Values outside 0 to 17 give an empty name; a negative one becomes a huge index.
    auto index = static_cast<std::size_t>(menu);
    return index < names.size() ? names[index] : std::string();
}

}  // namespace quembry::AppMenu
