#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/host/HeadlessHost.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"

// A running game with one canvas (1920 x 1080 reference, matched by width) on a 1280 x 720
// screen, so one canvas unit is two thirds of a pixel.
class UiFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Input::Reset();
        engine::Screen::SetSize(1280, 720);
        canvas_object = &Scene().CreateObject("Canvas");
        canvas = &canvas_object->AddComponent<engine::Canvas>();
    }
    void TearDown() override {
        engine::Input::Reset();
        engine::Screen::SetSize(1280, 720);
    }

    engine::Scene& Scene() { return runtime.ActiveScene(); }
    engine::UiSystem& Ui() { return Scene().System<engine::UiSystem>(); }

    // A widget with a plain image, its centre `position` canvas units from the centre of its
    // parent (the canvas unless given).
    engine::SceneObject& Widget(const std::string& name, engine::Vec2 position, engine::Vec2 size,
                                engine::SceneObject* parent = nullptr) {
        engine::SceneObject& object = Scene().CreateObject(name, parent ? parent : canvas_object);
        object.AddComponent<engine::UiRect>().Place({0.5f, 0.5f}, position, size);
        object.AddComponent<engine::Image>();
        return object;
    }

    static engine::Vec2 Center(const engine::SceneObject& object) {
        return object.GetComponent<engine::UiRect>()->ScreenCenter();
    }

    engine::Runtime runtime;
    engine::HeadlessHost host{runtime, 0.02f};
    engine::SceneObject* canvas_object = nullptr;
    engine::Canvas* canvas = nullptr;
};
