/*
 * Plain data for one notification request: the caller fills it in, and a panel reads it when it
 * opens and again on a button tap.
 */
#pragma once

#include <any>
#include <functional>
#include <optional>
#include <string>

namespace quembry::AppMenu::AppNotification {

enum class AppNotificationType { TopAlign = 0, Popup = 1 };

// What a notification shows: a message, an optional title, up to three buttons.
struct NotificationArg {
    static constexpr double SHORT_DELAY = 3.0;
    static constexpr double LONG_DELAY = 5.0;

    std::string title;
    std::string msg;
    bool useOkBtn = false;
    bool useCancelBtn = false;
    bool useBtn3 = false;
    std::string okBtnText;
    std::string cancelBtnText;
    std::string btn3Text;
    std::function<void(std::any)> okBtnAction;
    std::function<void(std::any)> cancelBtnAction;
    std::function<void(std::any)> btn3Action;
    // Seconds until the panel closes by itself. A set value wins over autoClose.
    std::optional<double> duration;
    // False keeps the panel open after a button's action has run.
    bool btnActionAutoClose = true;
    bool autoClose = false;
};

}  // namespace quembry::AppMenu::AppNotification
