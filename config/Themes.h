/*
 * Defines the colour value, the role enums and the two theme records. A role is turned into a
 * colour by the Get method of the record that belongs to its enum, so callers can name a role
 * without knowing the theme.
 */
#pragma once

#include <string>

namespace quembry::AppConfigs {

// Red, green, blue, alpha, each 0 to 1.
struct Color {
    // The default is black with alpha 0, fully transparent, and so differs from Black(), whose
    // alpha is 1. Theme colours without an initializer start out this way.
    float r = 0, g = 0, b = 0, a = 0;
    static Color White() { return {1, 1, 1, 1}; }
    static Color Black() { return {0, 0, 0, 1}; }
    bool operator==(const Color&) const = default;
};

enum class ThemeName : int { Theme1 = 0, Theme2 = 1, Theme3 = 2 };

enum class ThemeColor : int {
    None = 0,
    PrimaryColor1 = 1,
    PrimaryColor2 = 2,
    Color1 = 3,
    Color2 = 4,
    Color3 = 5,
    ActiveColor = 6,
    ExpiredColor = 7,
    NearColor = 8,
    DisableColor = 9,
    ContinueColor = 10,
    TitleBarColor = 11,
};

// The numbers are written out, so an added role need not shift the others; BtnColor2 is 12 and
// does not follow BtnColor1.
enum class AppThemeColor : int {
    None = 0,
    MenuBackground = 1,
    BackgroundMainDark = 2,
    BackgroundMainMedium = 3,
    TextMainLight = 4,
    TextMainDark = 5,
    BtnColor0 = 6,
    BtnColor1 = 7,
    BtnTextLight = 8,
    BtnTextDark = 9,
    IconLight = 10,
    IconDark = 11,
    BtnColor2 = 12,
    LostPassColor = 13,
};

// A colour theme.
struct ThemeConfig {
    ThemeName themeName = ThemeName::Theme1;
    Color primaryColor1;
    Color primaryColor2 = Color::White();
    Color color1;
    Color color2;
    Color color3 = Color::Black();
    Color activeColor;
    Color expiredColor;
    Color nearColor;
    Color disableColor;
    Color continueColor;
    Color titleBarColor;

    // The colour of a role; None and unknown roles give white.
    Color Get(ThemeColor role) const;
};

// A screen theme.
struct AppTheme {
    // The fields are not in enum order: textMainLight comes before backgroundMainMedium.
    // Positional initialization follows this order.
    ThemeName themeName = ThemeName::Theme1;
    Color menuBackground;
    Color backgroundMainDark;
    Color textMainLight;
    Color backgroundMainMedium;
    Color textMainDark;
    Color btnColor0;
    Color btnColor1;
    Color btnColor2;
    Color btnTextLight;
    Color btnTextDark;
    Color iconLight;
    Color iconDark;
    Color lostPassColor;

    Color Get(AppThemeColor role) const;
};

}  // namespace quembry::AppConfigs
