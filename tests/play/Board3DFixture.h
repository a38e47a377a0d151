// A runtime on the manual clock with a 3D board, a camera framing it over a 1080 x 1920 screen
// (or a landscape one) and the scene's light; frames run the tweens as a scene does.
#pragma once

#include "BoardFixture.h"
#include "play/Chessboard3D.h"
#include "runtime/world/World.h"

class Board3DFixture : public BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        world = rt::SceneObject::Create("World");
        rt::TransformOf(world);
        rt::SceneObject* cam = rt::SceneObject::Create("Camera", world);
        camera = cam->AddComponent<rt::Camera>();
        rt::SceneObject* l = rt::SceneObject::Create("Light", world);
        rt::TransformOf(l)->SetLocalRotation(rt::Quaternion::Euler(55, 25, 0));
        light = l->AddComponent<rt::Light>();
    }

    Chessboard3D* Make3D(Chessboard::OnSquareClickedDelegate delegate = nullptr,
                         std::optional<std::string> fen = ChessRules::DEFAULT_FEN) {
        Chessboard3D* b = Chessboard3D::Create(world);
        b->Init(std::move(delegate), nullptr, std::move(fen));
        Frame3D(b);
        return b;
    }
    // Frames the camera on the screen's board area (the play scene's: a square under the top bar,
    // or the left square of a landscape screen).
    void Frame3D(Chessboard3D* b) {
        const int w = rt::Screen::width(), h = rt::Screen::height();
        const rt::Rect area = w < h ? rt::Rect{0, h - 270.0f - w, static_cast<float>(w), static_cast<float>(w)}
                                    : rt::Rect{0, 0, static_cast<float>(h), static_cast<float>(h)};
        Chessboard3D::FrameCamera(camera, b->GetComponent<rt::Transform>(), area, w, h);
    }
    // The screen point (y up) of a point in the board's frame.
    rt::Vector2 ScreenOf(Chessboard3D* b, rt::Vector3 local) const {
        const rt::Vector3 world3 = b->GetComponent<rt::Transform>()->LocalToWorldMatrix().MultiplyPoint(local);
        const rt::Vector3 s = camera->WorldToScreenPoint(world3);
        return {s.x, s.y};
    }
    rt::Vector2 SquareOnScreen(Chessboard3D* b, int index) const {
        return ScreenOf(b, Chessboard3D::SquareCentre(index % 8, index / 8));
    }
    int Pick(Chessboard3D* b, rt::Vector2 screenPoint) const {
        auto hit = rt::Physics::Raycast(camera->ScreenPointToRay(screenPoint));
        return hit ? b->SquareIndexForHit(hit->object) : -1;
    }

    rt::SceneObject* world = nullptr;
    rt::Camera* camera = nullptr;
    rt::Light* light = nullptr;
};
