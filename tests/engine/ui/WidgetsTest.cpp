/*
 * Tests the parts of the widgets that need no input events: splitting rich text into runs,
 * filtering typed text, slider values and vertical layout. Widgets are made directly on objects of
 * a Runtime, without templates. Listeners that count or collect calls show which setters notify,
 * and the layout test compares canvas rectangles after a direct rebuild and again after a frame.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Slider.h"

namespace Engine {
namespace {

TEST(RichText, SplitsColourAndBoldMarkupIntoRuns) {
    const Color white = Color::White();
    // The colour name green stands for a green part of 128, not 255.
    const Color green{0, 128 / 255.0f, 0, 1};
    const Color red{1, 0, 0, 1};
    auto runs = SplitRichText("<color=green>Doğru: </color>12", white);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0], (TextRun{"Doğru: ", green, false}));
    EXPECT_EQ(runs[1], (TextRun{"12", white, false}));

    // Colour and bold are tracked separately: closing the colour goes back to the base white,
    // while d stays bold until the bold tag closes.
    runs = SplitRichText("a<b>b<color=#FF0000>c</color>d</b>e", white);
    ASSERT_EQ(runs.size(), 5u);
    EXPECT_EQ(runs[0], (TextRun{"a", white, false}));
    EXPECT_EQ(runs[1], (TextRun{"b", white, true}));
    EXPECT_EQ(runs[2], (TextRun{"c", red, true}));
    EXPECT_EQ(runs[3], (TextRun{"d", white, true}));
    EXPECT_EQ(runs[4], (TextRun{"e", white, false}));

    // What is not markup stays text.
    EXPECT_EQ(StripRichText("1 < 2 </b> <i>x</i> <color=nope>y"), "1 < 2 </b> <i>x</i> <color=nope>y");
    EXPECT_EQ(StripRichText("<color=\"#00ff0080\">NET: </color>3"), "NET: 3");
    // With eight digits the last two are the alpha, here 0x80 = 128. Five digits fit no accepted
    // form, so the result is empty.
    EXPECT_EQ(ParseColor("#00ff0080")->a, 128 / 255.0f);
    EXPECT_FALSE(ParseColor("#00ff0"));
}

TEST(InputField, ContentTypesFilterWhatIsTyped) {
    struct Case {
        InputField::ContentType type;
        bool multiLine;
        const char* typed;
        const char* text;
        const char* shown;
    };
    // Masking goes by character, not by byte: şifre1 takes seven bytes in UTF-8 but shows six
    // stars. A minus sign is kept only in front, so -12a3-4 becomes -1234. A second point and a
    // comma are dropped, so 1.2.3,4 becomes 1.234.
    const Case cases[] = {
        {InputField::ContentType::Standard, false, "ab\ncç", "abcç", "abcç"},
        {InputField::ContentType::Standard, true, "ab\ncç", "ab\ncç", "ab\ncç"},
        {InputField::ContentType::Password, false, "şifre1", "şifre1", "******"},
        {InputField::ContentType::IntegerNumber, false, "-12a3-4", "-1234", "-1234"},
        {InputField::ContentType::DecimalNumber, false, "1.2.3,4", "1.234", "1.234"},
    };
    for (const auto& c : cases) {
        Runtime runtime;
        auto& field = runtime.CreateObject("Field").AddComponent<InputField>();
        field.contentType = c.type;
        field.multiLine = c.multiLine;
        field.Insert(c.typed);
        EXPECT_EQ(field.text(), c.text) << c.typed;
        EXPECT_EQ(field.DisplayText(), c.shown) << c.typed;
    }
}

TEST(InputField, SettingTextNotifiesOnlyOnChange) {
    Runtime runtime;
    auto& field = runtime.CreateObject("Field").AddComponent<InputField>();
    int changes = 0;
    field.onValueChanged.AddListener([&](const std::string&) { ++changes; });
    field.SetText("abc");
    field.SetText("abc");
    field.SetTextWithoutNotify("x");
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(field.text(), "x");
    EXPECT_FALSE(field.ShowsPlaceholder());
}

TEST(Slider, ClampsRoundsAndNotifiesOnChange) {
    Runtime runtime;
    auto& slider = runtime.CreateObject("Slider").AddComponent<Slider>();
    std::vector<float> values;
    slider.onValueChanged.AddListener([&](float v) { values.push_back(v); });
    slider.SetValue(0.25f);
    slider.SetValue(7);
    slider.SetValueWithoutNotify(0.5f);
    // The 7 was clamped to the default maximum of 1, and the silent 0.5 is absent.
    EXPECT_EQ(values, (std::vector<float>{0.25f, 1}));
    slider.maxValue = 4;
    slider.wholeNumbers = true;
    // 0.6 of the range 0 to 4 is 2.4, which rounds to 2 and reads back as 2 / 4 = 0.5.
    slider.SetNormalizedValue(0.6f);
    EXPECT_FLOAT_EQ(slider.value(), 2);
    EXPECT_FLOAT_EQ(slider.NormalizedValue(), 0.5f);
}

TEST(Layout, VerticalGroupStacksRowsAndTheFitterGrowsTheContent) {
    Runtime runtime;
    GameObject& content = runtime.CreateObject("Content");
    auto& rt = content.AddComponent<RectTransform>();
    rt.anchorMin = {0, 1};
    rt.anchorMax = {1, 1};
    // With the pivot on the top edge the content grows downwards, so the first row stays in place
    // when the height changes.
    rt.pivot = {0.5f, 1};
    rt.sizeDelta = {0, 0};
    auto& group = content.AddComponent<VerticalLayoutGroup>();
    // The third value is the top padding and the fourth the bottom. The first two leave the rows a
    // width of 720 - 10 - 10 = 700, which replaces their own 30.
    group.padding = {10, 10, 20, 5};
    group.spacing = 4;
    group.childControlWidth = true;
    content.AddComponent<ContentSizeFitter>().verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    for (float h : {100.0f, 50.0f, 70.0f}) {
        auto& row = content.AddChild("Row").AddComponent<RectTransform>();
        row.sizeDelta = {30, h};
    }
    content.Child(1)->SetActive(false);  // hidden rows take no room
    LayoutRebuilder::Rebuild(runtime.Scene());
    EXPECT_FLOAT_EQ(rt.rect().height, 20 + 100 + 4 + 70 + 5);
    EXPECT_EQ(RectTransform::Of(*content.Child(0))->CanvasRect(), (Rect{10, 20, 700, 100}));
    // The hidden row adds neither height nor spacing, so this row starts at 20 + 100 + 4 = 124.
    EXPECT_EQ(RectTransform::Of(*content.Child(2))->CanvasRect(), (Rect{10, 124, 700, 70}));

    // The frame loop lays out too, at the end of the frame.
    content.Child(1)->SetActive(true);
    runtime.Tick(0.016);
    EXPECT_FLOAT_EQ(rt.rect().height, 20 + 100 + 4 + 50 + 4 + 70 + 5);
}

}  // namespace
}  // namespace Engine
