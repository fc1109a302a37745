#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/assets/content.h"
#include "engine/render/graphics.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/render/window.h"
#include "engine/scene/runtime.h"
#include "support/game_content.h"

namespace eng::testing {

/// A baked folder in a temporary place with one atlas: a 4 x 2 sheet of
/// 16-pixel cells ("units/bug", clips Idle 0-3 and Die 4-7), a plain
/// square ("ui/kit/plate", with a border) and inline sprites 0 and 1.
class RenderFixture : public ::testing::Test {
protected:
    void SetUp() override {
        baked =
            std::filesystem::temp_directory_path() / ("render_test_" + std::to_string(::getpid()) + "_" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(baked / "atlases");
        WriteAtlas();
        Content::SetRoots(test::GameContent(), baked);
        Atlases::Reload();
        Runtime::ResetActive();
    }
    void TearDown() override {
        Runtime::ResetActive();
        // A window shown at half turns the half pages on, a loop reads in
        // the background: the next test finds the pictures as a new program does.
        Texture::SendAtHalf(false);
        Texture::ReadInBackground(false);
        std::filesystem::remove_all(baked);
    }

    void WriteAtlas() {
        // Sheet cells are coloured by frame so a picture shows which one is drawn.
        const Vec2i size{128, 64};
        std::vector<std::uint8_t> rgba(static_cast<std::size_t>(size.x) * size.y * 4, 0);
        auto fill = [&](int x0, int y0, int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
            for (int y = y0; y < y0 + h; ++y)
                for (int x = x0; x < x0 + w; ++x) {
                    std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * size.x + x) * 4];
                    p[0] = r, p[1] = g, p[2] = b, p[3] = 255;
                }
        };
        for (int frame = 0; frame < 8; ++frame)
            fill((frame % 4) * 16 + 1, (frame / 4) * 16 + 1, 14, 14, static_cast<std::uint8_t>(30 * frame), 200,
                 static_cast<std::uint8_t>(255 - 30 * frame));
        fill(64, 0, 32, 32, 60, 90, 200);
        fill(68, 4, 24, 24, 110, 160, 255);
        fill(96, 0, 16, 16, 255, 210, 40);
        fill(112, 0, 16, 16, 90, 220, 255);
        ASSERT_TRUE(WritePng(baked / "atlases" / "test.png", size, rgba));
        std::ofstream(baked / "atlases" / "test.json") << R"({"image": "test.png", "size": [128, 64], "sprites": {
            "units/bug": {"rect": [0, 0, 64, 32], "pivot": [0.5, 0], "ppu": 16, "cells": [4, 2],
                          "clips": {"Idle": [0, 3], "Die": [4, 7]}, "fps": 12},
            "ui/kit/plate": {"rect": [64, 0, 32, 32], "pivot": [0.5, 0.5], "border": [4, 4, 4, 4], "ppu": 32},
            "ui/inline/0": {"rect": [96, 0, 16, 16], "pivot": [0.5, 0.5], "ppu": 16},
            "ui/inline/1": {"rect": [112, 0, 16, 16], "pivot": [0.5, 0.5], "ppu": 16}}})";
    }

    std::filesystem::path baked;
};

/// The same atlas, drawn for real in an offscreen window.
class DrawingFixture : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        window = Window::Open({.mode = WindowOptions::Mode::Offscreen});
        ASSERT_TRUE(window->CanDraw());
    }
    void TearDown() override {
        Graphics::OnGather.Clear();
        window.reset();
        RenderFixture::TearDown();
    }

    std::unique_ptr<Window> window;
};

}  // namespace eng::testing
