/*
 * Checks where widgets land on the screen and which quads the UI system draws for them. Each test
 * starts from the fixture's canvas, places widgets in canvas units with y upwards from anchors and
 * pivots, and reads the results back in pixels with y downwards. The expected numbers therefore
 * pass through the canvas scale and a vertical flip. The later tests build a draw list and read
 * its quads in order, where a later quad lies over an earlier one.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/UiDrawList.h"

namespace {

using engine::Vec2;

// The tolerance is in pixels and leaves room for table values rounded to three decimals.
void ExpectNear(Vec2 actual, Vec2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 0.01f) << what;
    EXPECT_NEAR(actual.y, expected.y, 0.01f) << what;
}

struct PlacementCase {
    const char* name;
    int screen_width;
    int screen_height;
    // 0 scales the canvas by the screen's width against 1920, 1 by its height against 1080.
    float match;
    // Anchors are fractions of the parent, with (0, 0) at its bottom left and (1, 1) at its top
    // right.
    Vec2 anchor_min;
    Vec2 anchor_max;
    Vec2 pivot;
    Vec2 position;
    // Added to the span between the anchors: it is the whole size when they coincide, and negative
    // for an inset when they stretch.
    Vec2 size_delta;
    // Both expected corners are in pixels from the top left of the screen.
    Vec2 top_left;
    Vec2 bottom_right;
};

// UiFixture already derives from ::testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class UiPlacementTest : public UiFixture, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(UiPlacementTest, CornersLandWhereTheAnchorsAndPivotPutThem) {
    const PlacementCase& c = GetParam();
    // The canvas already exists at 1280 x 720 here, so the case also needs the scale to follow a
    // later change of screen size.
    engine::Screen::SetSize(c.screen_width, c.screen_height);
    canvas->SetMatchWidthOrHeight(c.match);
    auto& rect = Scene().CreateObject("w", canvas_object).AddComponent<engine::UiRect>();
    rect.SetAnchors(c.anchor_min, c.anchor_max)
        .SetPivot(c.pivot)
        .SetAnchoredPosition(c.position)
        .SetSizeDelta(c.size_delta);
    // Corners run clockwise from the top left: 0 top left, 1 top right, 2 bottom right.
    const auto corners = rect.ScreenCorners();
    ExpectNear(corners[0], c.top_left, "top left");
    ExpectNear(corners[2], c.bottom_right, "bottom right");
}

// A 200 x 100 badge 20 units in from the right and 10 down from the top; a bar along the bottom
// edge, 50 units in from each side, 80 high, lifted 20.
void PrintTo(const PlacementCase& c, std::ostream* out) {
    *out << c.name;
}

// In bar_wide_by_width the scale is 2340 / 1920 = 1.21875. The bar is 1920 - 100 = 1820 units
// wide, from x 50 to 1870, which gives 60.9375 and 2279.0625 pixels. Its bottom is 20 units up and
// its top 100, so y is 1080 - 24.375 = 1055.625 and 1080 - 121.875 = 958.125. In
// badge_wide_by_height the scale is 1 and the right edge is 2340 - 20 = 2320.
INSTANTIATE_TEST_SUITE_P(TwoScreens, UiPlacementTest,
                         ::testing::Values(PlacementCase{"badge_720p_by_width",
                                                         1280,
                                                         720,
                                                         0.0f,
                                                         {1, 1},
                                                         {1, 1},
                                                         {1, 1},
                                                         {-20, -10},
                                                         {200, 100},
                                                         {1133.333f, 6.667f},
                                                         {1266.667f, 73.333f}},
                                           PlacementCase{"badge_wide_by_height",
                                                         2340,
                                                         1080,
                                                         1.0f,
                                                         {1, 1},
                                                         {1, 1},
                                                         {1, 1},
                                                         {-20, -10},
                                                         {200, 100},
                                                         {2120, 10},
                                                         {2320, 110}},
                                           PlacementCase{"bar_720p_by_width",
                                                         1280,
                                                         720,
                                                         0.0f,
                                                         {0, 0},
                                                         {1, 0},
                                                         {0.5f, 0},
                                                         {0, 20},
                                                         {-100, 80},
                                                         {33.333f, 653.333f},
                                                         {1246.667f, 706.667f}},
                                           PlacementCase{"bar_wide_by_width",
                                                         2340,
                                                         1080,
                                                         0.0f,
                                                         {0, 0},
                                                         {1, 0},
                                                         {0.5f, 0},
                                                         {0, 20},
                                                         {-100, 80},
                                                         {60.9375f, 958.125f},
                                                         {2279.0625f, 1055.625f}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiFixture, CanvasScaleBlendsWidthAndHeightMatches) {
    engine::Screen::SetSize(2340, 1080);
    EXPECT_NEAR(canvas->ScaleFactor(), 2340.0f / 1920.0f, 1e-5f);
    canvas->SetMatchWidthOrHeight(1.0f);
    EXPECT_NEAR(canvas->ScaleFactor(), 1.0f, 1e-5f);
    canvas->SetMatchWidthOrHeight(0.5f);
    // The blend is geometric: the square root of 1.21875 x 1 is 1.10397. A plain average would
    // give 1.10938, well outside the tolerance.
    EXPECT_NEAR(canvas->ScaleFactor(), 1.10397f, 1e-4f);
    canvas->SetScaleMode(engine::CanvasScaleMode::ConstantPixelSize);
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 1.0f);
}

TEST_F(UiFixture, ChildrenFollowTheirParentsMoveTurnAndScale) {
    engine::SceneObject& panel = Widget("panel", {300, 0}, {400, 200});
    auto& child = Scene().CreateObject("corner", &panel).AddComponent<engine::UiRect>();
    // Anchor and pivot both at the top right pin the child's corner to the panel's corner, so
    // corner 1 below follows the panel's own corner through the turn and the scaling.
    child.SetAnchor({1, 1}).SetPivot({1, 1}).SetSizeDelta({50, 50});
    // The panel spans x 100..500, y -100..100 in canvas units; its top-right 50-unit square:
    ExpectNear(child.ScreenCorners()[0], {640 + 450 * 2.0f / 3, 360 - 100 * 2.0f / 3}, "plain");

    auto& panel_rect = *panel.GetComponent<engine::UiRect>();
    panel_rect.SetRotation(90.0f);
    // A quarter turn counter-clockwise about the panel's centre takes its top-right corner to
    // the top-left: (200, 100) from the centre becomes (-100, 200).
    ExpectNear(child.ScreenCorners()[1], {640 + 200 * 2.0f / 3, 360 - 200 * 2.0f / 3}, "turned");

    // The turn is undone first so that the scale is measured alone. Scaling about the panel's
    // centre at (300, 0) takes its corner offset (200, 100) to (400, 200), which is (700, 200) on
    // the canvas.
    panel_rect.SetRotation(0.0f);
    panel_rect.SetScale({2.0f, 2.0f});
    ExpectNear(child.ScreenCorners()[1], {640 + 700 * 2.0f / 3, 360 - 200 * 2.0f / 3}, "scaled");
}

TEST_F(UiFixture, SizeChangesKeepAnchorsAndRotationReadsBackInFullTurns) {
    engine::SceneObject& panel = Widget("panel", {0, 0}, {400, 200});
    auto& bar = Scene().CreateObject("bar", &panel).AddComponent<engine::UiRect>();
    bar.Fill();
    EXPECT_FLOAT_EQ(bar.Width(), 400.0f);
    // The anchors still stretch over the parent's 400 units, so a width of 300 has to be stored as
    // a size delta of 300 - 400 = -100.
    bar.SetWidth(300.0f);
    EXPECT_FLOAT_EQ(bar.Width(), 300.0f);
    EXPECT_FLOAT_EQ(bar.SizeDelta().x, -100.0f);
    EXPECT_EQ(bar.AnchorMax(), Vec2(1.0f));

    // Angles read back between 0 and 360, so -30 returns as 330.
    bar.SetRotation(-30.0f);
    EXPECT_NEAR(bar.Rotation(), 330.0f, 1e-3f);
    // The other two angles of the object stay.
    bar.Object().SetLocalEulerAngles({10.0f, 0.0f, 0.0f});
    // Only the turn in the plane of the screen is replaced; the 10 degrees about x must survive
    // it.
    bar.SetRotation(45.0f);
    EXPECT_NEAR(bar.Object().LocalEulerAngles().x, 10.0f, 1e-3f);
    EXPECT_NEAR(bar.Rotation(), 45.0f, 1e-3f);
}

// An inactive object and a disabled image are two separate ways to hide a widget, and neither may
// leave a quad. The child comes after its parent, so it is painted over it.
TEST_F(UiFixture, DrawListFollowsHierarchyOrderAndSkipsHiddenWidgets) {
    engine::SceneObject& back = Widget("back", {0, 0}, {300, 300});
    back.GetComponent<engine::Image>()->SetColor({1, 0, 0, 1});
    engine::SceneObject& front = Widget("front", {0, 0}, {100, 100}, &back);
    front.GetComponent<engine::Image>()->SetColor({0, 0, 1, 0.5f});
    engine::SceneObject& hidden = Widget("hidden", {0, 0}, {100, 100});
    hidden.SetActive(false);
    engine::SceneObject& disabled = Widget("disabled", {0, 0}, {100, 100});
    disabled.GetComponent<engine::Image>()->SetEnabled(false);

    const engine::UiDrawList& list = Ui().BuildDrawList();
    // ASSERT stops the test here, since the indexing below would read past a shorter list.
    ASSERT_EQ(list.Size(), 2u);
    EXPECT_EQ(list.Quads()[0].color, (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(list.Quads()[1].color, (engine::Color{0, 0, 1, 0.5f}));
    ExpectNear(list.Quads()[1].corners[0], {640 - 50 * 2.0f / 3, 360 - 50 * 2.0f / 3}, "front");
}

TEST_F(UiFixture, FillAmountShowsOnlyItsShareOfTheImage) {
    engine::SceneObject& bar = Widget("bar", {0, 0}, {300, 30});
    auto& image = *bar.GetComponent<engine::Image>();
    image.SetFillAmount(0.25f);
    // A copy of the quad, as the list is built again below; at() throws on an empty list where []
    // would be undefined.
    const engine::UiQuad quad = Ui().BuildDrawList().Quads().at(0);
    // A quarter of 300 units is 75, or 50 pixels.
    EXPECT_NEAR(quad.corners[1].x - quad.corners[0].x, 75 * 2.0f / 3, 1e-3f);
    // The texture is cut at the same share, so the visible part is cropped and not squeezed.
    EXPECT_FLOAT_EQ(quad.uv[1].x, 0.25f);
    image.SetFillAmount(0.0f);
    // An amount of zero adds no quad at all, rather than one without width.
    EXPECT_TRUE(Ui().BuildDrawList().Empty());
}

TEST_F(UiFixture, CanvasesDrawInSortOrder) {
    engine::SceneObject& overlay_root = Scene().CreateObject("Overlay");
    // This canvas and its widget are both created after their counterparts on the main canvas, so
    // only the lower sort order can put them first in the list.
    overlay_root.AddComponent<engine::Canvas>().SetSortOrder(-1);
    engine::SceneObject& on_top = Widget("main", {0, 0}, {10, 10});
    on_top.GetComponent<engine::Image>()->SetColor({0, 1, 0, 1});
    engine::SceneObject& below = Widget("overlay", {0, 0}, {10, 10}, &overlay_root);
    below.GetComponent<engine::Image>()->SetColor({1, 0, 0, 1});
    const engine::UiDrawList& list = Ui().BuildDrawList();
    ASSERT_EQ(list.Size(), 2u);
    EXPECT_EQ(list.Quads()[0].color.r, 1.0f);
    EXPECT_EQ(list.Quads()[1].color.g, 1.0f);
}

}  // namespace
