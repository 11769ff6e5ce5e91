// A resting mouse lights up the button under it, so a desktop player sees what a click reaches.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/Button.h"

namespace {

class UiHoverTest : public UiFixture {
  protected:
    // The colour of the first quad drawn inside the widget's rectangle.
    engine::Color Drawn(const engine::SceneObject& widget) {
        const engine::Vec2 at = Center(widget);
        // Builds the draw list anew on each call, so the colour reflects input injected just
        // before, with no host step between. Corners 0 and 2 are the top left and bottom right in
        // pixels, and the first quad in draw order that covers the centre wins.
        for (const engine::UiQuad& quad : Ui().BuildDrawList().Quads()) {
            if (quad.corners[0].x <= at.x && quad.corners[2].x >= at.x &&
                quad.corners[0].y <= at.y && quad.corners[2].y >= at.y) {
                return quad.color;
            }
        }
        ADD_FAILURE() << "nothing drawn at " << widget.Name();
        // ADD_FAILURE records the failure but does not leave the function, so a colour must still
        // be returned.
        return {};
    }
};

TEST_F(UiHoverTest, OnlyTheInteractiveButtonUnderARestingMouseShowsHovered) {
    engine::SceneObject& play = Widget("Jugar", {-300, 0}, {200, 100});
    engine::SceneObject& locked = Widget("Bloqueado", {300, 0}, {200, 100});
    for (engine::SceneObject* object : {&play, &locked}) {
        // From a middle grey the red can move both ways: hover has to raise it above the resting
        // value and a press has to lower it.
        object->GetComponent<engine::Image>()->SetColor({0.5f, 0.5f, 0.5f, 1.0f});
        object->AddComponent<engine::Button>();
    }
    locked.GetComponent<engine::Button>()->SetInteractable(false);
    host.Step();
    const float rest = Drawn(play).r;

    engine::Input::InjectMouseHover(Center(play));
    EXPECT_GT(Drawn(play).r, rest);
    // 0.5 times 0.78 is 0.39, expected both with the mouse elsewhere and with it on the button.
    EXPECT_EQ(Drawn(locked).r, 0.5f * 0.78f) << "a locked button only shows locked";

    engine::Input::InjectMouseHover(Center(locked));
    EXPECT_EQ(Drawn(play).r, rest);
    EXPECT_EQ(Drawn(locked).r, 0.5f * 0.78f);

    engine::Input::InjectMouseHover(Center(play));
    engine::Input::InjectMouseLeave();
    EXPECT_EQ(Drawn(play).r, rest) << "a mouse that left the window hovers nothing";

    engine::Input::InjectMouseHover(Center(play));
    engine::Input::InjectPointerDown(engine::Input::kMousePointerId, Center(play));
    // The mouse still rests on the button in this step, so pressed has to win over hovered.
    host.Step();
    EXPECT_LT(Drawn(play).r, rest) << "held, the button shows pressed rather than hovered";
}

}  // namespace
