/*
 * Feeds taps, drags, typing and wheel steps into the event system and checks which node they reach
 * and how the widgets answer. One fixture starts with an empty scene that tests fill through
 * Panel; the other loads two template menus, of which a test shows one so that the other cannot
 * catch its input. Taps can be given by point or by node path, and a tap by path fails with a
 * message when the node is missing, hidden, covered or not interactable.
 */
#include <gtest/gtest.h>

#include "SampleMenus.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ToggleGroup.h"

namespace Engine {
namespace {

using TestMenus::SampleListMenu;
using TestMenus::SampleLoginMenu;

// A full-canvas node with an image, so it catches taps.
GameObject& Panel(GameObject& parent, const char* name, Rect canvas = {0, 0, 720, 1280}) {
    GameObject& node = parent.AddChild(name);
    auto& rt = node.AddComponent<RectTransform>();
    // Anchors and pivot sit at the top left, where positions count upwards, so the canvas y is
    // negated: y = 100 becomes -100. The position is relative to the parent, so it equals the
    // canvas position only under a parent that starts at the canvas origin.
    rt.anchorMin = rt.anchorMax = {0, 1};
    rt.pivot = {0, 1};
    rt.anchoredPosition = {canvas.x, -canvas.y};
    rt.sizeDelta = {canvas.width, canvas.height};
    node.AddComponent<Image>();
    return node;
}

class EventSystemTest : public ::testing::Test {
protected:
    // events is built on the runtime's scene, so runtime has to be declared first.
    Runtime runtime;
    EventSystem events{runtime.Scene()};
};

TEST_F(EventSystemTest, HitsTheTopmostRaycastTarget) {
    GameObject& back = Panel(runtime.Scene(), "Back");
    GameObject& front = Panel(runtime.Scene(), "Front", {100, 100, 200, 200});
    // BackChild covers 150 to 250 on both axes, so (160, 160) lies in all three panels and the
    // order alone decides which is hit.
    GameObject& child = Panel(back, "BackChild", {150, 150, 100, 100});
    // Later siblings lie on top of earlier ones and of their children.
    EXPECT_EQ(events.Raycast({160, 160}), &front);
    EXPECT_EQ(events.Raycast({50, 50}), &back);

    front.SetActive(false);
    EXPECT_EQ(events.Raycast({160, 160}), &child);

    child.GetComponent<Image>()->raycastTarget = false;
    EXPECT_EQ(events.Raycast({160, 160}), &back);

    // A transparent image still catches taps: popups rely on it for their background.
    front.SetActive(true);
    front.GetComponent<Image>()->color.a = 0;
    EXPECT_EQ(events.Raycast({160, 160}), &front);
    // Left of the canvas, where no panel reaches.
    EXPECT_EQ(events.Raycast({-1, 10}), nullptr);
}

TEST_F(EventSystemTest, CanvasGroupsPassRaycastsAndBlockInteraction) {
    GameObject& back = Panel(runtime.Scene(), "Back");
    int backClicks = 0;
    // Back has a button of its own, so a click that passes through the popup is counted and not
    // just lost.
    back.AddComponent<Button>().onClick.AddListener([&] { ++backClicks; });
    GameObject& popup = Panel(runtime.Scene(), "Popup");
    auto& group = popup.AddComponent<CanvasGroup>();
    GameObject& ok = Panel(popup, "Ok", {200, 600, 300, 100});
    int okClicks = 0;
    ok.AddComponent<Button>().onClick.AddListener([&] { ++okClicks; });

    EXPECT_TRUE(events.Tap("Popup/Ok").status);
    EXPECT_EQ(okClicks, 1);

    // Ignoring input while it slides: the tap reaches the button but does nothing.
    group.interactable = false;
    InputResult r = events.Tap("Popup/Ok");
    EXPECT_FALSE(r.status);
    EXPECT_NE(r.message.find("not interactable"), std::string::npos) << r.message;
    EXPECT_EQ(okClicks, 1);
    // A button that refuses a tap still takes it: nothing falls through to the one behind.
    EXPECT_EQ(backClicks, 0);

    // Letting raycasts through: the popup is invisible to taps.
    group.interactable = true;
    group.blocksRaycasts = false;
    // The point is inside Ok, which spans 200..500 by 600..700, yet the click lands on Back.
    EXPECT_TRUE(events.TapAt({300, 650}).status);
    EXPECT_EQ(okClicks, 1);
    EXPECT_EQ(backClicks, 1);
    // Tapping by path does not force the click onto the node: Back is what a tap there would hit,
    // so the call fails and names it.
    r = events.Tap("Popup/Ok");
    EXPECT_FALSE(r.status);
    EXPECT_NE(r.message.find("covered by 'Scene/Back'"), std::string::npos) << r.message;

    group.alpha = 0.5f;
    auto& inner = ok.AddComponent<CanvasGroup>();
    inner.alpha = 0.5f;
    // The alphas of nested groups multiply: 0.5 * 0.5 = 0.25. Ignoring the parent groups, as set
    // next, leaves the inner 0.5.
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(ok), 0.25f);
    inner.ignoreParentGroups = true;
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(ok), 0.5f);
}

TEST_F(EventSystemTest, TapOnPathReportsWhatStandsInTheWay) {
    Panel(runtime.Scene(), "Menu");
    GameObject& btn = Panel(*runtime.Find("Menu"), "Btn", {0, 0, 100, 100});
    btn.AddComponent<Button>();
    EXPECT_NE(events.Tap("Menu/Nope").message.find("no node 'Menu/Nope'"), std::string::npos);
    btn.SetActive(false);
    EXPECT_NE(events.Tap("Menu/Btn").message.find("is hidden"), std::string::npos);
    btn.SetActive(true);
    // Added last and as large as the canvas, so it lies over Menu and its button.
    Panel(runtime.Scene(), "Overlay");
    InputResult r = events.Tap("Menu/Btn");
    EXPECT_FALSE(r.status);
    EXPECT_NE(r.message.find("covered by 'Scene/Overlay'"), std::string::npos) << r.message;
}

class ScreenTest : public ::testing::Test {
protected:
    ScreenTest() {
        TemplateLoader loader(TestMenus::Fixtures(), TestMenus::Registry());
        for (const char* name : {"LoginSample", "ListSample"}) {
            TemplateResult result = loader.Load(name);
            // EXPECT and not ASSERT, because ASSERT returns from the function, which a constructor
            // does not allow. The root is therefore tested again before it is handed over.
            EXPECT_TRUE(result.ok()) << result.Message();
            if (result.root) runtime.Scene().Adopt(std::move(result.root));
        }
        login = runtime.Scene().GetComponentInChildren<SampleLoginMenu>();
        list = runtime.Scene().GetComponentInChildren<SampleListMenu>();
    }
    void ShowOnly(const char* name) {
        // Sets the state of all top-level nodes, so the result does not depend on which one was
        // shown before.
        for (auto& child : runtime.Scene().Children()) child->SetActive(child->Name() == name);
    }

    Runtime runtime;
    EventSystem events{runtime.Scene()};
    // Plain pointers into the scene; the nodes themselves belong to the runtime's scene.
    SampleLoginMenu* login = nullptr;
    SampleListMenu* list = nullptr;
};

TEST_F(ScreenTest, TemplateMenuIsBoundBeforeItWakesAndTapsReachItsHandlers) {
    ShowOnly("LoginSample");
    ASSERT_NE(login, nullptr);
    EXPECT_FALSE(login->awokeBeforeBind);
    ASSERT_TRUE(events.Tap("LoginSample/Panel/UserName").status);
    ASSERT_TRUE(events.Type("öğrenci").status);
    // Moving the focus to the password field is what ends the edit of the user name, as the next
    // check shows.
    ASSERT_TRUE(events.Tap("LoginSample/Panel/Password").status);
    EXPECT_EQ(login->endEdits, std::vector<std::string>{"öğrenci"});
    ASSERT_TRUE(events.Type("şifre").status);
    // Five stars for five letters, although the ş takes two bytes in UTF-8.
    EXPECT_EQ(login->password->DisplayText(), "*****");
    // The label on the button does not catch taps: the tap on it presses the button.
    ASSERT_TRUE(events.Tap("LoginSample/Panel/LoginBtn/Text").status);
    EXPECT_EQ(login->logins, std::vector<std::string>{"öğrenci|şifre"});
    // The tap on the button also took the focus away from the password field.
    EXPECT_EQ(events.Focused(), nullptr);

    ASSERT_TRUE(events.Tap("LoginSample/Panel/RememberMe").status);
    EXPECT_TRUE(login->rememberMe->isOn);
    EXPECT_TRUE(runtime.Find("LoginSample/Panel/RememberMe/Check")->ActiveSelf());
    EXPECT_EQ(login->rememberChanges, std::vector<bool>{true});
    EXPECT_EQ(runtime.Find("LoginSample/Panel/LoginBtn/Text")->GetComponent<Label>()->wordKey, "Login_Button");
}

TEST_F(ScreenTest, TypingCountsTurkishLettersAsOneCharacterEach) {
    ShowOnly("LoginSample");
    EXPECT_FALSE(events.Type("x").status);  // nothing focused yet
    ASSERT_TRUE(events.Tap("LoginSample/Panel/UserName").status);
    std::vector<std::string> changes;
    login->userName->onValueChanged.AddListener([&](const std::string& s) { changes.push_back(s); });
    events.Type("ığüşöçİĞÜŞÖÇab");  // the limit is 12 characters, not 12 bytes
    EXPECT_EQ(login->userName->text(), "ığüşöçİĞÜŞÖÇ");
    // One change for each accepted letter; the a and b beyond the limit report nothing.
    EXPECT_EQ(changes.size(), 12u);
    events.Backspace();
    events.Backspace();
    EXPECT_EQ(login->userName->text(), "ığüşöçİĞÜŞ");
    // The caret counts letters too: 10 here, where the UTF-8 text is 20 bytes long.
    EXPECT_EQ(login->userName->caretPosition(), 10);
    EXPECT_EQ(changes.back(), "ığüşöçİĞÜŞ");
    // Typing goes in at the caret.
    login->userName->SetCaretPosition(1);
    events.Type("x");
    EXPECT_EQ(login->userName->text(), "ıxğüşöçİĞÜŞ");
    EXPECT_TRUE(events.Submit().status);
    EXPECT_EQ(login->endEdits, std::vector<std::string>{"ıxğüşöçİĞÜŞ"});
    // Submit ended the edit and dropped the focus, so there is no field left to delete from.
    EXPECT_FALSE(events.Backspace().status);
}

TEST_F(ScreenTest, ToggleGroupKeepsExactlyOneOn) {
    ShowOnly("ListSample");
    auto* a = runtime.Find("ListSample/Kinds/A")->GetComponent<Toggle>();
    auto* b = runtime.Find("ListSample/Kinds/B")->GetComponent<Toggle>();
    auto* c = runtime.Find("ListSample/Kinds/C")->GetComponent<Toggle>();
    ASSERT_EQ(a->group()->Toggles().size(), 3u);
    EXPECT_TRUE(a->isOn);

    ASSERT_TRUE(events.Tap("ListSample/Kinds/B").status);
    EXPECT_FALSE(a->isOn);
    EXPECT_TRUE(b->isOn);
    // One tap gives two notifications, the off before the on.
    EXPECT_EQ(list->kindChanges, (std::vector<std::string>{"off", "on"}));

    // Tapping the one that is on leaves it on, and says nothing.
    ASSERT_TRUE(events.Tap("ListSample/Kinds/B").status);
    EXPECT_TRUE(b->isOn);
    EXPECT_EQ(list->kindChanges.size(), 2u);

    // With this set, the same tap that did nothing above turns B off and leaves the group with
    // none on.
    a->group()->allowSwitchOff = true;
    ASSERT_TRUE(events.Tap("ListSample/Kinds/B").status);
    EXPECT_FALSE(a->group()->AnyTogglesOn());
    c->SetIsOn(true);
    EXPECT_EQ(a->group()->FirstActiveToggle(), c);
}

TEST_F(ScreenTest, SliderFollowsTheDragInWholeNumbers) {
    ShowOnly("ListSample");
    // The bar spans x 60..660 at y 1140..1180.
    ASSERT_TRUE(events.BeginDrag({60 + 600 * 0.26f, 1160}).status);
    EXPECT_EQ(list->seekDowns, 1);
    // The range is 0 to 10, so 0.26 of the bar is 2.6 and rounds to 3; further down 0.74 is 7.4
    // and rounds to 7.
    EXPECT_FLOAT_EQ(list->seek->value(), 3);
    events.DragTo({60 + 600 * 0.74f, 1160});
    // 7 of 10 makes the fill 0.7 * 600 = 420 wide, as checked next.
    EXPECT_FLOAT_EQ(list->seek->value(), 7);
    // The fill covers the bar up to the value.
    EXPECT_EQ(runtime.Find("ListSample/Seek/Fill")->GetComponent<RectTransform>()->CanvasRect(),
              (Rect{60, 1140, 420, 40}));
    events.DragTo({2000, 1160});  // beyond the end: clamped
    events.EndDrag({2000, 1160});
    EXPECT_FLOAT_EQ(list->seek->value(), 10);
    // EndDrag repeats a position whose value is already 10, and no fourth entry appears: only
    // changes are reported.
    EXPECT_EQ(list->seeks, (std::vector<float>{3, 7, 10}));
    EXPECT_EQ(list->seekUps, 1);
    // The drag has ended, so there is nothing for a further movement to act on.
    EXPECT_FALSE(events.DragTo({0, 0}).status);

    list->seek->interactable = false;
    // At x = 100 the value would drop to 1 (0.67 rounded), so the 10 checked below shows that both
    // the drag and the tap were refused.
    EXPECT_FALSE(events.BeginDrag({100, 1160}).status);
    EXPECT_FALSE(events.TapAt({100, 1160}).status);
    EXPECT_FLOAT_EQ(list->seek->value(), 10);
}

TEST_F(ScreenTest, RowsCopiedFromTheTemplateScrollAndCallTheMenu) {
    ShowOnly("ListSample");
    GameObject& content = *list->rowTemplate->Parent();
    for (int i = 0; i < 10; ++i) {
        GameObject* row = Instantiate(*list->rowTemplate, content);
        ASSERT_NE(row, nullptr);
        // Separate names let the paths below pick out one row.
        row->SetName("Row" + std::to_string(i));
        row->SetActive(true);
    }
    EXPECT_EQ(runtime.Find("ListSample/Scroll/Viewport/Content/Row3/Title")->GetComponent<Label>()->text,
              "<color=green>Doğru: </color>0");
    // Ten rows of 100 in a view of 400: 600 to scroll.
    ASSERT_TRUE(events.Tap("ListSample/Scroll/Viewport/Content/Row0").status);
    EXPECT_EQ(list->rowClicks, 1);
    EXPECT_FLOAT_EQ(list->scroll->verticalNormalizedPosition(), 1);
    // Row 5 lies below the viewport: clipped, so the tap does not reach it.
    EXPECT_FALSE(events.Tap("ListSample/Scroll/Viewport/Content/Row5").status);

    ASSERT_TRUE(events.BeginDrag({360, 350}).status);  // starts on a row, goes to the scroll view
    events.DragTo({360, 150});
    // The end point moves the content as well: 200 up to the DragTo, then 100 more. That is 300 of
    // 600, so the position falls from 1 to 0.5.
    events.EndDrag({360, 50});
    EXPECT_NEAR(list->scroll->verticalNormalizedPosition(), 0.5f, 1e-4);
    // Scrolled by 300, Row5 has moved from 500..600 to 200..300, inside the view.
    ASSERT_TRUE(events.Tap("ListSample/Scroll/Viewport/Content/Row5").status);
    // Two taps, two clicks: the drag that began on a row did not count as one.
    EXPECT_EQ(list->rowClicks, 2);

    events.Wheel({360, 200}, -100);  // far past the end: clamped at the bottom
    EXPECT_NEAR(list->scroll->verticalNormalizedPosition(), 0, 1e-4);
    // At the bottom the end of the content meets the end of the view at 400.
    EXPECT_NEAR(list->scroll->content->CanvasRect().yMax(), 400, 1e-3);
    events.Wheel({360, 200}, 5);  // 5 steps of 40 back up
    // The normalized position is 0 at the bottom, so 5 * 40 = 200 back up gives 200 / 600.
    EXPECT_NEAR(list->scroll->verticalNormalizedPosition(), 200.0f / 600, 1e-4);
    // No scroll view lies under this point, so the wheel has no target.
    EXPECT_FALSE(events.Wheel({360, 1000}, 1).status);
}

TEST_F(EventSystemTest, DropdownOpensAListAndATapChooses) {
    GameObject& dd = Panel(runtime.Scene(), "Kind", {100, 100, 300, 60});
    auto& dropdown = dd.AddComponent<Dropdown>();
    dropdown.AddOptions({"Tümü", "1 hafta", "2 hafta"});
    std::vector<int> chosen;
    dropdown.onValueChanged.AddListener([&](int v) { chosen.push_back(v); });
    ASSERT_TRUE(events.Tap("Kind").status);
    EXPECT_TRUE(dropdown.expanded);
    // The list opens right below the box with items as high as the box, so item 2 starts at 100 +
    // 60 + 2 * 60 = 280. The tap at y = 290 falls in it.
    EXPECT_EQ(dropdown.ItemCanvasRect(2), (Rect{100, 280, 300, 60}));
    ASSERT_TRUE(events.TapAt({200, 290}).status);
    EXPECT_FALSE(dropdown.expanded);
    EXPECT_EQ(dropdown.value(), 2);
    EXPECT_EQ(dropdown.CaptionText(), "2 hafta");
    // A tap beside the open list closes it without choosing.
    events.Tap("Kind");
    events.TapAt({600, 900});
    EXPECT_FALSE(dropdown.expanded);
    // Opening the list again and closing it from outside reported no further choice.
    EXPECT_EQ(chosen, std::vector<int>{2});
}

}  // namespace
}  // namespace Engine
