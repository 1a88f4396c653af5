/*
 * Checks where RectTransform puts a node on a canvas of 720 by 1280. A table covers a single node
 * laid out against the whole canvas, then a parent and child show how layout, scale and rotation
 * pass down, and the last test sets a size directly. Expected rectangles have y running down,
 * while anchors, pivot and anchoredPosition count y upwards.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/ui/RectTransform.h"

namespace Engine {
namespace {

struct RectCase {
    const char* name;
    // The size is the anchor span plus sizeDelta: "stretched with margins" gives 720 - 40 = 680 by
    // 1280 - 100 = 1180. In the bottom-left case y is flipped, so the top edge is 1280 - 20 - 50 =
    // 1210.
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect expected;  // canvas coordinates, y down
};

TEST(RectTransform, PlacesNodesOnTheCanvasByAnchorsAndPivot) {
    const RectCase cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {310, 615, 100, 50}},
        {"stretched", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0, 720, 1280}},
        {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -100}, {20, 50, 680, 1180}},
        {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {10, 1210, 100, 50}},
        {"top bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 120}, {0, 0, 720, 120}},
        {"below the bottom edge", {0, 0}, {1, 0}, {0.5f, 0}, {0, -300}, {0, 300}, {0, 1280, 720, 300}},
        {"top-right pivot", {1, 1}, {1, 1}, {1, 1}, {-20, -20}, {200, 100}, {500, 20, 200, 100}},
    };
    for (const auto& c : cases) {
        Runtime runtime;
        auto& rt = runtime.CreateObject("Node").AddComponent<RectTransform>();
        rt.anchorMin = c.anchorMin;
        rt.anchorMax = c.anchorMax;
        rt.pivot = c.pivot;
        rt.anchoredPosition = c.anchoredPosition;
        rt.sizeDelta = c.sizeDelta;
        EXPECT_EQ(rt.CanvasRect(), c.expected) << c.name;
        EXPECT_FLOAT_EQ(rt.rect().width, c.expected.width) << c.name;
        EXPECT_FLOAT_EQ(rt.rect().height, c.expected.height) << c.name;
    }
}

TEST(RectTransform, ChildrenFollowTheirParentsRectScaleAndRotation) {
    Runtime runtime;
    GameObject& panel = runtime.CreateObject("Panel");
    auto& prt = panel.AddComponent<RectTransform>();
    prt.sizeDelta = {400, 200};  // centred: x 160..560, y 540..740
    // A plain object between them does not count as a level of layout.
    GameObject& group = panel.AddChild("Group");
    auto& crt = group.AddChild("Child").AddComponent<RectTransform>();
    crt.anchorMin = {0, 0};
    crt.anchorMax = {0.5f, 1};
    crt.pivot = {0, 0};
    crt.sizeDelta = {0, 0};
    EXPECT_EQ(crt.CanvasRect(), (Rect{160, 540, 200, 200}));

    // The scale works about the panel's pivot at (360, 640), so the child's left edge moves to 360
    // + 2 * (160 - 360) = -40 and its top to 640 + 2 * (540 - 640) = 440.
    prt.localScale = {2, 2, 1};
    EXPECT_EQ(crt.CanvasRect(), (Rect{-40, 440, 400, 400}));

    prt.localScale = {1, 1, 1};
    prt.localRotation = 90;  // counter-clockwise: the panel stands upright, 200 wide, 400 high
    Rect turned = prt.CanvasRect();
    EXPECT_NEAR(turned.x, 260, 1e-3);
    EXPECT_NEAR(turned.y, 440, 1e-3);
    EXPECT_NEAR(turned.width, 200, 1e-3);
    EXPECT_NEAR(turned.height, 400, 1e-3);
    EXPECT_TRUE(prt.ContainsCanvasPoint({360, 450}));
    EXPECT_FALSE(prt.ContainsCanvasPoint({180, 640}));  // inside the unturned panel only
}

TEST(RectTransform, SetsSizeWhateverTheAnchors) {
    Runtime runtime;
    auto& rt = runtime.CreateObject("Node").AddComponent<RectTransform>();
    rt.anchorMin = {0, 0};
    rt.anchorMax = {1, 0};
    // Axis 0 is the width and axis 1 the height. The horizontal anchors already span 720, so a
    // width of 300 needs sizeDelta.x = 300 - 720 = -420.
    rt.SetSizeWithCurrentAnchors(0, 300);
    rt.SetSizeWithCurrentAnchors(1, 80);
    EXPECT_FLOAT_EQ(rt.rect().width, 300);
    EXPECT_FLOAT_EQ(rt.rect().height, 80);
    EXPECT_FLOAT_EQ(rt.sizeDelta.x, -420);
}

}  // namespace
}  // namespace Engine
