/*
 * Tests how TemplateLoader turns JSON into a tree of nodes and how Instantiate copies parts of
 * that tree. The error tests use ErrorMenu with its own registry and parse text in memory,
 * expecting no root and a message that names file, node and problem. The other tests load the
 * sample menus from disk or parse a valid text, move the tree into a scene with Adopt and tap
 * buttons through an EventSystem, so that the handler lookup is checked by its effect.
 */
#include <gtest/gtest.h>

#include "SampleMenus.h"
#include "engine/core/Runtime.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

namespace Engine {
namespace {

using TestMenus::Registry;

// The sample menu for error cases: binds one node, offers one handler.
class ErrorMenu : public Component, public IHandlerSource, public ITemplateBindable {
public:
    // Static because a failed parse returns no object that could be asked. The count is shared by
    // the instances, so it is set to 0 before each error case.
    static inline int awakes = 0;
    void Awake() override { ++awakes; }
    // The Label is asked for without being kept, which is enough to make a missing node or
    // component an error.
    void Bind(TemplateBinding& b) override { b.Get<Label>("Title"); }
    void RegisterHandlers(HandlerTable& h) override {
        h.Add("OnClick_Ok", [] {});
        h.Add<const std::string&>("OnChange_Text", [](const std::string&) {});
    }
};

ComponentRegistry& ErrorRegistry() {
    static ComponentRegistry registry;
    // The comma expression registers the type and then yields true, so registration happens once,
    // on the first call.
    static bool once = (registry.Register<ErrorMenu>("ErrorMenu"), true);
    (void)once;
    return registry;
}

// The Title node satisfies ErrorMenu::Bind, so a case built here fails just for the fault in
// children. The comma after Title is part of the text, so children must hold at least one node.
std::string Menu(const std::string& children) {
    return R"({"name": "M", "menuClass": "ErrorMenu", "children": [
        {"name": "Title", "components": [{"type": "Label"}]}, )" +
           children + "]}";
}

struct ErrorCase {
    const char* name;
    std::string json;
    // Node names from the root joined by slashes, such as M/B. It is empty when there is no named
    // root to point to, and a child without a name is reported at its parent.
    const char* nodePath;
    const char* problem;  // a part of the message
};

TEST(TemplateLoader, EveryFaultIsAnErrorNamingFileNodeAndProblem) {
    // The two cases about the bound node write out their JSON instead of using Menu(), which would
    // add the very Title with a Label that they need to be absent.
    const ErrorCase cases[] = {
        {"malformed JSON", R"({"name": "M", "children": [)", "", "malformed JSON"},
        {"not an object", "[1, 2]", "", "not a JSON object"},
        {"root without a name", R"({"children": []})", "", "root node has no name"},
        {"unknown component type", Menu(R"({"name": "B", "components": [{"type": "Buton"}]})"), "M/B",
         "unknown component type 'Buton'"},
        {"unknown menu class", R"({"name": "M", "menuClass": "NoSuchMenu"})", "M",
         "unknown component type 'NoSuchMenu'"},
        {"missing handler", Menu(R"({"name": "B", "components": [{"type": "Button", "onClick": "OnClick_Nope"}]})"),
         "M/B", "Button: missing handler 'OnClick_Nope' for 'onClick'"},
        {"handler of the wrong kind",
         Menu(R"({"name": "T", "components": [{"type": "Toggle", "onValueChanged": "OnChange_Text"}]})"), "M/T",
         "handler 'OnChange_Text' for 'onValueChanged' has the wrong parameters"},
        {"missing bound node", R"({"name": "M", "menuClass": "ErrorMenu"})", "M",
         "ErrorMenu: missing node 'Title'"},
        {"bound node without the component", R"({"name": "M", "menuClass": "ErrorMenu", "children": [{"name": "Title"}]})",
         "M", "ErrorMenu: node 'Title' has no Label"},
        {"missing referenced node",
         Menu(R"({"name": "S", "components": [{"type": "ScrollRect", "content": "Viewport/Content"}]})"), "M/S",
         "ScrollRect: property 'content': missing node 'Viewport/Content'"},
        {"unknown property", Menu(R"({"name": "L", "components": [{"type": "Label", "txt": "a"}]})"), "M/L",
         "Label: unknown property 'txt'"},
        {"property of the wrong type", Menu(R"({"name": "L", "components": [{"type": "Label", "fontSize": "big"}]})"),
         "M/L", "Label: property 'fontSize' should be a whole number"},
        {"unknown enum value",
         Menu(R"({"name": "L", "components": [{"type": "Label", "alignment": "Middle"}]})"), "M/L",
         "property 'alignment': unknown value 'Middle'"},
        {"bad colour", Menu(R"({"name": "I", "components": [{"type": "Image", "color": "#12"}]})"), "M/I",
         "property 'color' should be a colour"},
        {"bad rect", Menu(R"({"name": "R", "rect": {"pivot": [0.5]}})"), "M/R", "rect: property 'pivot' should be [x, y]"},
        {"unknown node key", Menu(R"({"name": "K", "isPopup": true})"), "M/K", "unknown node key 'isPopup'"},
        {"child without a name", Menu(R"({"components": []})"), "M", "a child has no name"},
    };
    for (const auto& c : cases) {
        ErrorMenu::awakes = 0;
        Runtime runtime;
        TemplateResult result = TemplateLoader::Parse(c.json, "Menus/M.json", ErrorRegistry());
        EXPECT_FALSE(result.ok()) << c.name;
        EXPECT_EQ(result.root, nullptr) << c.name;
        // One fault must give one error, without follow-up messages. ASSERT is needed because
        // errors[0] is read next.
        ASSERT_EQ(result.errors.size(), 1u) << c.name << ":\n" << result.Message();
        const TemplateError& e = result.errors[0];
        EXPECT_EQ(e.file, "Menus/M.json") << c.name;
        EXPECT_EQ(e.nodePath, c.nodePath) << c.name;
        EXPECT_NE(e.problem.find(c.problem), std::string::npos) << c.name << ": " << e.problem;
        // Nothing of a broken template came to life.
        EXPECT_EQ(ErrorMenu::awakes, 0) << c.name;
    }
}

TEST(TemplateLoader, AMissingFileIsAnErrorAndSeveralFaultsAreAllReported) {
    TemplateLoader loader(TestMenus::Fixtures(), Registry());
    TemplateResult missing = loader.Load("Menus/NoSuchMenu");
    ASSERT_EQ(missing.errors.size(), 1u);
    // Load has added .json to the name, and ToString leaves the node path out when it is empty.
    EXPECT_EQ(missing.errors[0].ToString(), "Menus/NoSuchMenu.json: template not found");

    TemplateResult many = TemplateLoader::Parse(
        Menu(R"({"name": "A", "components": [{"type": "Nope"}]}, {"name": "B", "components": [{"type": "Label", "x": 1}]})"),
        "Menus/M.json", ErrorRegistry());
    // The fault in A does not end the parse, so B is still checked. Message puts a line break
    // between the errors and none after the last.
    EXPECT_EQ(many.errors.size(), 2u) << many.Message();
    EXPECT_EQ(many.Message(),
              "Menus/M.json: M/A: unknown component type 'Nope'\nMenus/M.json: M/B: Label: unknown property 'x'");
}

TEST(TemplateLoader, ReadsTheMenuSwitchesAndBuildsAnActiveTree) {
    TemplateLoader loader(TestMenus::Fixtures(), Registry());
    Runtime runtime;
    TemplateResult login = loader.Load("LoginSample");
    ASSERT_TRUE(login.ok()) << login.Message();
    EXPECT_EQ(login.info.menuClass, "SampleLoginMenu");
    EXPECT_FALSE(login.info.isPopup);
    EXPECT_TRUE(login.info.autoRemoveDispatches);
    EXPECT_TRUE(login.info.destroyOnClose);
    EXPECT_TRUE(login.root->ActiveSelf());
    auto* rt = login.root->Find("Panel/LoginBtn")->GetComponent<RectTransform>();
    EXPECT_EQ(rt->sizeDelta, (Vector2{400, 100}));
    EXPECT_EQ(login.root->GetComponent<Image>()->color, (Color{0x20 / 255.0f, 0x20 / 255.0f, 0x20 / 255.0f, 1}));
    EXPECT_TRUE(loader.Load("ListSample").info.isPopup);
    // The names come back without .json but with the folder that was asked for in front.
    EXPECT_EQ(loader.List("."), (std::vector<std::string>{"./ListSample", "./LoginSample"}));
}

TEST(TemplateLoader, ACopyOfATemplateNodeIsBuiltAgainWithItsHandlers) {
    TemplateLoader loader(TestMenus::Fixtures(), Registry());
    Runtime runtime;
    TemplateResult list = loader.Load("ListSample");
    ASSERT_TRUE(list.ok()) << list.Message();
    // The scene takes ownership here, so list.root must not be used afterwards; the tree is
    // reached through root.
    GameObject& root = runtime.Scene().Adopt(std::move(list.root));
    auto* menu = root.GetComponent<TestMenus::SampleListMenu>();
    GameObject& content = *menu->rowTemplate->Parent();

    // Change the original: a copy is built from the template, not from the changed node.
    menu->rowTemplate->Find("Title")->GetComponent<Label>()->text = "changed";
    GameObject* copy = Instantiate(*menu->rowTemplate, content);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, menu->rowTemplate);
    // The copy starts inactive like the template row, so a copy has to be switched on before it is
    // tapped.
    EXPECT_FALSE(copy->ActiveSelf());
    EXPECT_EQ(copy->Find("Title")->GetComponent<Label>()->text, "<color=green>Doğru: </color>0");
    EXPECT_TRUE(copy->CanClone());
    // A copy of a copy works as well, and its button calls the menu above it.
    GameObject* second = Instantiate(*copy, content);
    ASSERT_NE(second, nullptr);
    // Tap finds its node by a path of names, so this copy needs a name that tells it from the
    // template row and the first copy.
    second->SetName("Second");
    second->SetActive(true);
    EventSystem events(runtime.Scene());
    ASSERT_TRUE(events.Tap("ListSample/Scroll/Viewport/Content/Second").status);
    EXPECT_EQ(menu->rowClicks, 1);
    // Like a copied button elsewhere, a copy keeps calling the menu of its original.
    GameObject loose("Loose");
    // There is no menu above loose, so the handler has to be found through the original row.
    ASSERT_NE(Instantiate(*menu->rowTemplate, loose), nullptr);
    // A whole screen can be copied too, with its menu.
    GameObject* screen = Instantiate(root, loose);
    ASSERT_NE(screen, nullptr);
    EXPECT_NE(screen->GetComponent<TestMenus::SampleListMenu>(), nullptr);
    // A node taken out of its menu cannot find its handler: no copy is made.
    std::unique_ptr<GameObject> detached = content.Release(*menu->rowTemplate);
    EXPECT_EQ(Instantiate(*detached, loose), nullptr);
}

// A list row offering a handler of the same name as its menu's.
class RowSource : public Component, public IHandlerSource {
public:
    int clicks = 0;
    void RegisterHandlers(HandlerTable& h) override { h.Add("OnClick_Ok", [this] { ++clicks; }); }
};

TEST(TemplateLoader, TheNearestHandlerSourceWins) {
    static ComponentRegistry registry;
    registry.Register<ErrorMenu>("ErrorMenu");
    registry.Register<RowSource>("RowSource");
    Runtime runtime;
    // ErrorMenu on the root and RowSource on Row both offer OnClick_Ok. If the root's handler were
    // chosen, its empty lambda would run and clicks would stay 0. Row and Ok are stretched over
    // their parents to give the tap an area to hit.
    TemplateResult result = TemplateLoader::Parse(Menu(R"(
        {"name": "Row", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
         "components": [{"type": "RowSource"}],
         "children": [{"name": "Ok", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                       "components": [{"type": "Image"}, {"type": "Button", "onClick": "OnClick_Ok"}]}]})"),
                                                  "Menus/M.json", registry);
    ASSERT_TRUE(result.ok()) << result.Message();
    GameObject& root = runtime.Scene().Adopt(std::move(result.root));
    EventSystem events(runtime.Scene());
    ASSERT_TRUE(events.Tap("M/Row/Ok").status);
    EXPECT_EQ(root.Find("Row")->GetComponent<RowSource>()->clicks, 1);
}

}  // namespace
}  // namespace Engine
