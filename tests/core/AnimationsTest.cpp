// Tweens on UI objects under the manual clock: the easing laws at sample times, replacement,
// side-by-side properties, lost and inactive objects, refusals, and callbacks that change the
// list while it is walked. Every test ends with no tween left.
#include "core/Animations.h"

#include "RuntimeFixture.h"
#include "runtime/Runtime.h"
#include "runtime/SceneObject.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using P = Animations::Property;
using S = Animations::SmoothingFunction;

// Tests call AnimateObject between frames, so a new tween first moves in the next Frame().
class AnimationsTest : public rt::test::RuntimeFixture {
protected:
    void TearDown() override {
        // Checked before CancelAll, which would hide a leftover tween. CancelAll then keeps it
        // from reaching the next test: its callback may refer to locals of a test body that has
        // already returned.
        EXPECT_EQ(Animations::CntActiveAnimations(), 0);
        Animations::CancelAll();
        RuntimeFixture::TearDown();
    }

    // A UI object: a rectangle and, unless told otherwise, a fade group.
    rt::SceneObject* Make(const std::string& name, bool withGroup = true) {
        rt::SceneObject* o = rt::SceneObject::Create(name);
        o->AddComponent<rt::RectTransform>();
        // Starts invisible, so a fade to 1 covers the whole range and a fade to 0 has to be set up
        // first.
        if (withGroup) o->AddComponent<rt::CanvasGroup>()->alpha = 0;
        return o;
    }
    static rt::RectTransform* Rect(rt::SceneObject* o) { return o->GetComponent<rt::RectTransform>(); }
    // Needs an object made with its group; the component is used without a check.
    static float Alpha(rt::SceneObject* o) { return o->GetComponent<rt::CanvasGroup>()->alpha; }
    static float X(rt::SceneObject* o) { return Rect(o)->localPosition().x; }

    // One frame as a scene runs it: the tweens first.
    void Frame() {
        // The clock has to move first, because the tweens advance by the time step of the current
        // frame.
        rt::Runtime::Step();
        Animations::OnFrame();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }

    // The function holds a reference, so the counter must live until the tween has ended or been
    // cancelled.
    std::function<void()> Count(int& calls) {
        return [&calls] { ++calls; };
    }
};

// Sixty frames a second: a 0.2 s tween ends in frame 12, a 0.5 s one in frame 30.
TEST_F(AnimationsTest, TimedLawsFollowTheirCurvesAndEndExactlyOnTarget) {
    // curve gives the expected value for t from 0 to 1. For the fade out at t = 0.5 the smooth
    // step is 0.5 as well, so the value is 0.25 * 0.5 + 1 * 0.5 = 0.625.
    struct Case {
        const char* name;
        P property;
        std::optional<S> law;
        float from, to, duration;
        std::function<float(float t)> curve;
    } cases[] = {
        {"fade, default law", P::ALPHA, std::nullopt, 0, 1, 0.2f, [](float t) { return 3 * t * t - 2 * t * t * t; }},
        {"fade out", P::ALPHA, S::SMOOTH_STEP, 1, 0.25f, 0.2f,
         [](float t) { return 0.25f * (3 * t * t - 2 * t * t * t) + 1 * (1 - (3 * t * t - 2 * t * t * t)); }},
        {"slide", P::X, S::LERP, 0, 120, 0.5f, [](float t) { return 120 * t; }},
        {"slide back", P::Y, S::LERP, 40, -20, 0.5f, [](float t) { return 40 - 60 * t; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rt::SceneObject* o = Make(c.name);
        auto read = [&] {
            if (c.property == P::ALPHA) return Alpha(o);
            rt::Vector3 p = Rect(o)->localPosition();
            return c.property == P::X ? p.x : p.y;
        };
        // A tween starts from the value the object has when it is requested, so the start is set
        // before AnimateObject.
        if (c.property == P::ALPHA) o->GetComponent<rt::CanvasGroup>()->alpha = c.from;
        else Rect(o)->SetLocalPosition({c.property == P::X ? c.from : 0, c.property == P::Y ? c.from : 0, 0});

        int calls = 0;
        int countInsideCallback = -1;
        ASSERT_TRUE(Animations::AnimateObject(o, c.to, c.property, c.duration, [&] {
            ++calls;
            countInsideCallback = Animations::CntActiveAnimations();
        }, c.law));
        // Rounded, because a product just below 12 would be cut to 11 by the cast alone.
        const int frames = static_cast<int>(std::lround(c.duration * 60));
        // Stops one frame short of the end, since the last frame is compared exactly below. At k =
        // 15 of 30 the slide to 120 should be at 60.
        for (int k = 1; k < frames; ++k) {
            Frame();
            SCOPED_TRACE(k);
            // Frame times add up in floats: a little drift, well inside the arrival tolerance.
            EXPECT_NEAR(read(), c.curve(k / (c.duration * 60)), c.property == P::ALPHA ? 2e-3f : 1e-2f);
        }
        EXPECT_EQ(calls, 0);
        Frame();
        // Equality without a tolerance: on arrival the target itself is written, not the last
        // point of the curve.
        EXPECT_EQ(read(), c.to);
        EXPECT_EQ(calls, 1);
        // The tween has left the list before its callback runs, so a callback can start a new one
        // without meeting the old.
        EXPECT_EQ(countInsideCallback, 0);
        // More frames after the end show that the callback does not run again.
        Frames(5);
        EXPECT_EQ(calls, 1);
    }
}

// The spring's smoothing time is a third of the duration; it tracks the critically damped
// solution x(t) = target - distance * (1 + wt) e^(-wt), w = 2 / smoothing time.
TEST_F(AnimationsTest, SpringApproachesWithoutOvershootAndSettlesOnTarget) {
    rt::SceneObject* o = Make("panel");
    int calls = 0;
    // No law is given, so this takes the default for a slide, which is the spring.
    ASSERT_TRUE(Animations::AnimateObject(o, 300, P::X, 0.3f, Count(calls)));
    float last = X(o);
    int frames = 0;
    // The limit ends the loop when the spring never settles; the check of calls then reports it.
    while (calls == 0 && frames < 120) {
        Frame();
        ++frames;
        EXPECT_GE(X(o), last);
        EXPECT_LE(X(o), 300);
        last = X(o);
        // The smoothing time is 0.3 / 3 = 0.1, so w = 20. At frame 6 wt is 2 and x is 300 - 300 *
        // 3 * e^-2, about 178. At frame 18, after the nominal 0.3 s, about 5 units are still
        // missing: the duration sets the pace of a spring, not its end.
        const float wt = 2 / 0.1f * frames / 60.0f;
        // In the arrival frame the position jumps to the target, which the formula only
        // approaches.
        if (calls == 0) {
            EXPECT_NEAR(X(o), 300 - 300 * (1 + wt) * std::exp(-wt), 0.6f) << frames;
        }
    }
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(X(o), 300);
    EXPECT_LT(frames, 60);
}

// Far from the origin a float's step exceeds the arrival tolerance; the spring still arrives, for
// targets of either sign, one value and two.
TEST_F(AnimationsTest, SpringsTowardsFarTargetsArrive) {
    // At 1.0e9 neighbouring floats are 64 apart, so a position that is not the target itself
    // misses it by at least about that much.
    for (float target : {131072.5f, 300000.0f, -5.0e6f, 1.0e9f}) {
        SCOPED_TRACE(target);
        rt::SceneObject* o = Make("far");
        int calls = 0;
        ASSERT_TRUE(Animations::AnimateObject(o, target, P::X, 0.3f, Count(calls)));
        rt::SceneObject* piece = Make("piece", false);
        // The second value has the opposite sign, so each pass covers both directions whatever the
        // sign of the target.
        ASSERT_TRUE(Animations::AnimateObject(piece, target, -target, P::XY, 0.3f, Count(calls)));
        // Both tweens count into the same variable, so 2 means that both have arrived.
        for (int frame = 0; frame < 600 && calls < 2; ++frame) Frame();
        EXPECT_EQ(calls, 2);
        EXPECT_EQ(X(o), target);
        EXPECT_EQ(Rect(piece)->localPosition().y, -target);
        // A tween that did not arrive would otherwise run on into the next pass, with a callback
        // that refers to this pass's counter.
        Animations::CancelAll();
    }
}

TEST_F(AnimationsTest, PieceMoveReachesItsSquareExactly) {
    rt::SceneObject* piece = Make("piece", false);
    Rect(piece)->SetLocalPosition({10, 20, 0});
    int calls = 0;
    ASSERT_TRUE(Animations::AnimateObject(piece, 250, -75, P::XY, 0.5f, Count(calls), S::LERP));
    // Half of the 30 frames: x is halfway from 10 to 250, at 130, and y halfway from 20 to -75, at
    // -27.5.
    Frames(15);
    EXPECT_NEAR(Rect(piece)->localPosition().x, 130, 1e-2);
    EXPECT_NEAR(Rect(piece)->localPosition().y, -27.5f, 1e-2);
    Frames(15);
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(Rect(piece)->localPosition().x, 250);
    EXPECT_FLOAT_EQ(Rect(piece)->localPosition().y, -75);
}

TEST_F(AnimationsTest, ANewTweenOfTheSameObjectAndPropertyReplacesTheRunningOne) {
    rt::SceneObject* o = Make("dialog");
    int firstCalls = 0, secondCalls = 0;
    int countInReplacedCallback = -1;
    // This callback runs inside the second AnimateObject call below, not in a frame.
    ASSERT_TRUE(Animations::AnimateObject(o, 1, P::ALPHA, 0.2f, [&] {
        ++firstCalls;
        countInReplacedCallback = Animations::CntActiveAnimations();
    }));
    // Six of 12 frames, where the smooth step is near 0.5, so there is a visible value to continue
    // from.
    Frames(6);
    const float halfway = Alpha(o);
    EXPECT_GT(halfway, 0.2f);

    ASSERT_TRUE(Animations::AnimateObject(o, 0, P::ALPHA, 0.2f, Count(secondCalls)));
    EXPECT_EQ(firstCalls, 1);
    // The callback runs between the removal of the old tween and the entry of the new one, so the
    // list is empty at that moment.
    EXPECT_EQ(countInReplacedCallback, 0);
    EXPECT_EQ(Alpha(o), halfway);  // no snap to the old target
    EXPECT_EQ(Animations::CntActiveAnimations(), 1);
    // The new tween gets its full 12 frames and does not inherit the time the old one had used.
    Frames(12);
    EXPECT_EQ(Alpha(o), 0);
    EXPECT_EQ(firstCalls, 1);
    EXPECT_EQ(secondCalls, 1);
}

// A replaced tween whose callback starts another tween of the same object and property: that one
// is replaced in turn, so one tween drives the property, the one asked for last by the caller.
TEST_F(AnimationsTest, AReplacedTweensCallbackCannotLeaveASecondTweenOnTheProperty) {
    rt::SceneObject* o = Make("dialog");
    int restartedCalls = 0, finalCalls = 0;
    // Runs when the caller's second request replaces this tween, so the inner tween enters the
    // list while that request is still being handled.
    ASSERT_TRUE(Animations::AnimateObject(o, 1, P::ALPHA, 0.2f, [&] {
        Animations::AnimateObject(o, 0.5f, P::ALPHA, 0.2f, Count(restartedCalls));
    }));
    Frames(3);
    ASSERT_TRUE(Animations::AnimateObject(o, 0, P::ALPHA, 0.2f, Count(finalCalls)));
    EXPECT_EQ(Animations::CntActiveAnimations(), 1);
    // The inner tween was replaced before a single frame passed, and its callback has run like
    // that of any replaced tween.
    EXPECT_EQ(restartedCalls, 1);
    Frames(13);
    EXPECT_EQ(Alpha(o), 0);
    EXPECT_EQ(finalCalls, 1);
}

TEST_F(AnimationsTest, DifferentPropertiesAndObjectsRunSideBySide) {
    rt::SceneObject* a = Make("a");
    rt::SceneObject* b = Make("b");
    int calls = 0;
    ASSERT_TRUE(Animations::AnimateObject(a, 50, P::X, 0.5f, Count(calls), S::LERP));
    ASSERT_TRUE(Animations::AnimateObject(a, 1, P::ALPHA, 0.2f, Count(calls)));
    ASSERT_TRUE(Animations::AnimateObject(b, 1, P::ALPHA, 0.2f, Count(calls)));
    EXPECT_EQ(Animations::CntActiveAnimations(), 3);
    Frames(12);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(Alpha(a), 1);
    EXPECT_EQ(Alpha(b), 1);
    // The slide has done 12 of its 30 frames: 50 * 12 / 30 = 20.
    EXPECT_NEAR(X(a), 20, 1e-2);
    Frames(18);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(X(a), 50);
}

TEST_F(AnimationsTest, AnInactiveObjectArrivesInTheNextFrame) {
    rt::SceneObject* o = Make("hidden");
    o->SetActive(false);
    int calls = 0;
    ASSERT_TRUE(Animations::AnimateObject(o, 0.75f, P::ALPHA, 0.2f, Count(calls)));
    // Five seconds would take 300 frames; on an inactive object the duration is not waited for.
    ASSERT_TRUE(Animations::AnimateObject(o, 40, P::X, 5, Count(calls)));
    Frame();
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(Alpha(o), 0.75f);
    EXPECT_EQ(X(o), 40);
}

TEST_F(AnimationsTest, ALostObjectIsDroppedAndItsCallbackStillRunsGuarded) {
    rt::SceneObject* gone = Make("gone");
    rt::SceneObject* stays = Make("stays");
    int calls = 0;
    ASSERT_TRUE(Animations::AnimateObject(stays, 1, P::ALPHA, 0.2f, Count(calls)));
    // The exception must stay inside the frame and must not keep the other tween from moving. It
    // shows up only as the log lines below.
    ASSERT_TRUE(Animations::AnimateObject(gone, 1, P::ALPHA, 0.2f, [] { throw std::runtime_error("boom"); }));
    rt::SceneObject::Destroy(gone);
    Frame();
    EXPECT_TRUE(HasLog(rt::LogLevel::ERROR, "I'm saving you this time, but fix this!"));
    EXPECT_TRUE(HasLog(rt::LogLevel::LOG, "Analytics event: FIX | Game broke: boom"));
    EXPECT_TRUE(HasLog(rt::LogLevel::ERROR, "Game broke: boom"));
    // Only the lost tween has gone; the one on the other object runs on.
    EXPECT_EQ(Animations::CntActiveAnimations(), 1);
    // With the frame above this makes the 12 that the remaining fade needs.
    Frames(11);
    EXPECT_EQ(calls, 1);

    // A fade group removed from a live object counts as lost as well.
    rt::SceneObject* o = Make("ungrouped");
    ASSERT_TRUE(Animations::AnimateObject(o, 1, P::ALPHA, 0.2f, Count(calls)));
    rt::SceneObject::Destroy(o->GetComponent<rt::CanvasGroup>());
    Frame();
    // The lost tween ends in the first frame after the removal, not after its 12 frames.
    EXPECT_EQ(calls, 2);
}

TEST_F(AnimationsTest, CancelAllDropsEveryTweenWithoutCallbacks) {
    int calls = 0;
    for (const char* name : {"a", "b", "c"}) ASSERT_TRUE(Animations::AnimateObject(Make(name), 1, P::ALPHA, 0.2f, Count(calls)));
    Frames(3);
    Animations::CancelAll();
    EXPECT_EQ(Animations::CntActiveAnimations(), 0);
    // More than the 12 frames a fade takes, so a tween that survived the cancel would have called
    // back by now.
    Frames(20);
    EXPECT_EQ(calls, 0);
}

TEST_F(AnimationsTest, ArrivalCallbacksMayStartReplaceAndCancelTweens) {
    rt::SceneObject* a = Make("a");
    rt::SceneObject* b = Make("b");
    rt::SceneObject* c = Make("c");
    std::vector<std::string> calls;

    // a and b arrive in the same frame; the walk reaches b first (it goes from the end). b's
    // callback cancels everything, so a's callback never runs.
    ASSERT_TRUE(Animations::AnimateObject(a, 1, P::ALPHA, 0.2f, [&] { calls.push_back("a"); }));
    ASSERT_TRUE(Animations::AnimateObject(b, 1, P::ALPHA, 0.2f, [&] {
        calls.push_back("b");
        // Empties the list while OnFrame is still walking it. The walk must not go on to a's
        // entry, which no longer exists.
        Animations::CancelAll();
    }));
    Frames(12);
    EXPECT_EQ(calls, std::vector<std::string>{"b"});
    EXPECT_EQ(Animations::CntActiveAnimations(), 0);

    // An arrival that starts the next tween, and one that replaces a tween still to be walked.
    calls.clear();
    // The first part left a partly faded, and its next tween should start from 0 again.
    a->GetComponent<rt::CanvasGroup>()->alpha = 0;
    c->GetComponent<rt::CanvasGroup>()->alpha = 0;
    // At 0.4 s this takes 24 frames, so it is still running when a arrives in frame 12. It was
    // started first, so the walk from the end reaches it after a.
    ASSERT_TRUE(Animations::AnimateObject(c, 1, P::ALPHA, 0.4f, [&] { calls.push_back("c replaced"); }));
    ASSERT_TRUE(Animations::AnimateObject(a, 1, P::ALPHA, 0.2f, [&] {
        calls.push_back("a");
        Animations::AnimateObject(a, 0, P::ALPHA, 0.2f, [&] { calls.push_back("a back"); });
        // Replaces the running tween of c at once, which is why "c replaced" follows "a" within
        // the same frame.
        Animations::AnimateObject(c, 0.5f, P::ALPHA, 0.2f, [&] { calls.push_back("c"); });
    }));
    Frames(12);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "c replaced"}));
    EXPECT_EQ(Alpha(a), 1);  // the tween started in the callback moves from the next frame on
    EXPECT_EQ(Animations::CntActiveAnimations(), 2);
    // Both new tweens arrive in the same frame. The one of c was started last and stands at the
    // end of the list, so it is reached first.
    Frames(12);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "c replaced", "c", "a back"}));
    EXPECT_EQ(Alpha(c), 0.5f);
    EXPECT_EQ(Alpha(a), 0);
}

TEST_F(AnimationsTest, RequestsThatCouldNeverEndAreRefused) {
    rt::SceneObject* grouped = Make("grouped");
    rt::SceneObject* bare = Make("bare", false);
    rt::SceneObject* noRect = rt::SceneObject::Create("no rectangle");
    noRect->AddComponent<rt::CanvasGroup>();
    int calls = 0;
    // A running fade as a witness: a refused request for the same object and property must leave
    // it in place, with its callback not run.
    ASSERT_TRUE(Animations::AnimateObject(grouped, 1, P::ALPHA, 0.2f, Count(calls)));

    // The requests are functions, so each runs inside the loop after the logs were cleared, not
    // while the table is being built.
    struct Case {
        const char* name;
        std::function<bool()> request;
    } cases[] = {
        {"linear fade", [&] { return Animations::AnimateObject(grouped, 0, P::ALPHA, 0.2f, Count(calls), S::LERP); }},
        {"smooth step slide", [&] { return Animations::AnimateObject(grouped, 5, P::X, 0.2f, Count(calls), S::SMOOTH_STEP); }},
        {"fade without a group", [&] { return Animations::AnimateObject(bare, 1, P::ALPHA, 0.2f, Count(calls)); }},
        {"slide without a rectangle", [&] { return Animations::AnimateObject(noRect, 5, P::X, 0.2f, Count(calls)); }},
        {"inset without a rectangle", [&] { return Animations::AnimateObject(noRect, 5, P::RECT_WIDTH, 0.2f, Count(calls)); }},
        {"depth of a flat object", [&] { return Animations::AnimateObject(bare, 5, P::Z, 0.2f, Count(calls)); }},
        {"3D piece move on a flat object", [&] { return Animations::AnimateObject(bare, 5, 5, P::XZ, 0.2f, Count(calls), S::LERP); }},
        {"one value for a piece move", [&] { return Animations::AnimateObject(bare, 5, P::XY, 0.2f, Count(calls)); }},
        {"two values for a slide", [&] { return Animations::AnimateObject(bare, 5, 5, P::X, 0.2f, Count(calls)); }},
        {"unknown property", [&] { return Animations::AnimateObject(bare, 5, static_cast<P>(9), 0.2f, Count(calls)); }},
        {"unknown law", [&] { return Animations::AnimateObject(bare, 5, P::X, 0.2f, Count(calls), static_cast<S>(7)); }},
        {"no object", [&] { return Animations::AnimateObject(nullptr, 1, P::ALPHA, 0.2f, Count(calls)); }},
        {"target not a number", [&] { return Animations::AnimateObject(bare, NAN, P::X, 0.2f, Count(calls)); }},
        {"second target not a number", [&] { return Animations::AnimateObject(bare, 5, NAN, P::XY, 0.2f, Count(calls), S::LERP); }},
        {"endless linear slide", [&] { return Animations::AnimateObject(bare, 5, P::X, INFINITY, Count(calls), S::LERP); }},
        {"endless spring", [&] { return Animations::AnimateObject(bare, 5, P::X, INFINITY, Count(calls)); }},
        {"duration not a number", [&] { return Animations::AnimateObject(grouped, 0, P::ALPHA, NAN, Count(calls)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the error line of an earlier refusal would satisfy the check for the next
        // one.
        ClearLogs();
        EXPECT_FALSE(c.request());
        EXPECT_TRUE(HasLog(rt::LogLevel::ERROR, "Animations.AnimateObject refused"));
        EXPECT_EQ(Animations::CntActiveAnimations(), 1);
        EXPECT_EQ(calls, 0);  // the running fade was not replaced
    }
    // No frame has passed during the refusals, so the fade still needs all of its 12.
    Frames(12);
    EXPECT_EQ(calls, 1);
}

TEST_F(AnimationsTest, AnInsetTweenMovesOnlyItsOwnInset) {
    rt::SceneObject* parent = rt::SceneObject::Create("parent");
    rt::RectOf(parent)->SetSizeDelta({400, 300});
    // The inset is measured inwards from the parent's edge, so it has the opposite sign of
    // offsetMax: a right inset of 30 is offsetMax.x = -30. Halfway to 100 the right inset is (30 +
    // 100) / 2 = 65 and the top inset (40 + 100) / 2 = 70.
    struct Case {
        P property;
        rt::Vector2 upperRightAtEnd;
        float insetHalfway;
    } cases[] = {
        {P::RECT_WIDTH, {-100, -40}, 65},  // right inset 30 -> 100
        {P::RECT_HEIGHT, {-30, -100}, 70},  // top inset 40 -> 100
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.property));
        rt::SceneObject* o = Make("panel", false);
        o->SetParent(parent);
        rt::RectTransform* r = Rect(o);
        // Anchored to the parent's corners, the rectangle stretches with the parent and its
        // offsets are the distances to the edges.
        r->SetAnchors({0, 0}, {1, 1});
        r->SetOffsetMin({10, 20});
        r->SetOffsetMax({-30, -40});
        int calls = 0;
        ASSERT_TRUE(Animations::AnimateObject(o, 100, c.property, 0.5f, Count(calls), S::LERP));
        Frames(15);
        const float inset = c.property == P::RECT_WIDTH ? -r->offsetMax().x : -r->offsetMax().y;
        EXPECT_NEAR(inset, c.insetHalfway, 1e-2);
        Frames(15);
        EXPECT_EQ(calls, 1);
        // The lower left corner stays put, so the tween resizes the rectangle instead of moving
        // it.
        EXPECT_EQ(r->offsetMin(), (rt::Vector2{10, 20}));
        EXPECT_NEAR(r->offsetMax().x, c.upperRightAtEnd.x, 1e-3);
        EXPECT_NEAR(r->offsetMax().y, c.upperRightAtEnd.y, 1e-3);
    }

    // The default spring on an inset settles as well.
    rt::SceneObject* o = Make("spring", false);
    o->SetParent(parent);
    Rect(o)->SetAnchors({0, 0}, {1, 1});
    int calls = 0;
    ASSERT_TRUE(Animations::AnimateObject(o, 80, P::RECT_WIDTH, 0.3f, Count(calls)));
    // A whole second for a 0.3 s spring, since it settles later than its duration.
    Frames(60);
    EXPECT_EQ(calls, 1);
    EXPECT_NEAR(-Rect(o)->offsetMax().x, 80, 1e-3);
}

TEST_F(AnimationsTest, TweensFollowTheTimeScale) {
    rt::SceneObject* o = Make("slow");
    int calls = 0;
    rt::Runtime::SetTimeScale(0.5f);
    ASSERT_TRUE(Animations::AnimateObject(o, 60, P::X, 0.5f, Count(calls), S::LERP));
    // At half speed a frame counts for 1/120 s, so 30 frames are 0.25 s, half of the tween, and it
    // needs 60 frames in all.
    Frames(30);
    EXPECT_NEAR(X(o), 30, 1e-2);
    Frames(30);
    EXPECT_EQ(calls, 1);
}

}  // namespace
