/*
 * Maps a colour role to the matching field of a theme, once for ThemeConfig and once for AppTheme.
 * Both lookups are plain switches that read nothing but the theme itself and fall back to white.
 */
#include "config/Themes.h"

namespace quembry::AppConfigs {

Color ThemeConfig::Get(ThemeColor role) const {
    // There is no default label, so a compiler that checks switches over enums can report a role
    // without a case. A new enumerator needs its own line here, or it gives white.
    switch (role) {
        case ThemeColor::PrimaryColor1: return primaryColor1;
        case ThemeColor::PrimaryColor2: return primaryColor2;
        case ThemeColor::Color1: return color1;
        case ThemeColor::Color2: return color2;
        case ThemeColor::Color3: return color3;
        case ThemeColor::ActiveColor: return activeColor;
        case ThemeColor::ExpiredColor: return expiredColor;
        case ThemeColor::NearColor: return nearColor;
        case ThemeColor::DisableColor: return disableColor;
        case ThemeColor::ContinueColor: return continueColor;
        case ThemeColor::TitleBarColor: return titleBarColor;
        case ThemeColor::None: break;
    }
    // Reached for None and for numbers outside the enum, such as 99 cast to ThemeColor.
    return Color::White();
}

Color AppTheme::Get(AppThemeColor role) const {
    // Matches by name, because the enum and the fields of AppTheme are not in the same order.
    switch (role) {
        case AppThemeColor::MenuBackground: return menuBackground;
        case AppThemeColor::BackgroundMainDark: return backgroundMainDark;
        case AppThemeColor::BackgroundMainMedium: return backgroundMainMedium;
        case AppThemeColor::TextMainLight: return textMainLight;
        case AppThemeColor::TextMainDark: return textMainDark;
        case AppThemeColor::BtnColor0: return btnColor0;
        case AppThemeColor::BtnColor1: return btnColor1;
        case AppThemeColor::BtnTextLight: return btnTextLight;
        case AppThemeColor::BtnTextDark: return btnTextDark;
        case AppThemeColor::IconLight: return iconLight;
        case AppThemeColor::IconDark: return iconDark;
        case AppThemeColor::BtnColor2: return btnColor2;
        case AppThemeColor::LostPassColor: return lostPassColor;
        case AppThemeColor::None: break;
    }
    return Color::White();
}

}  // namespace quembry::AppConfigs
