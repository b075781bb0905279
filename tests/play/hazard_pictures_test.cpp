// Short picture sequences of each family on its test level, to look at:
// build/pictures/hazard_<family>_<n>_<moment>.png.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "play/play_state.h"
#include "render/play_screen.h"
#include "support/levels.h"
#include "support/picture.h"
#include "support/play_steps.h"

namespace zipfoot {
namespace {

using testing::family_level;
using testing::FamilyLevel;

using testing::NONE;

// A level played frame by frame, every frame ticking, with pictures taken
// at the moments asked for.
class Film {
  public:
    // state is declared before rng_, so it is assigned in the body, once rng_ already holds the
    // seed.
    Film(FamilyLevel family, std::string name, std::uint64_t seed)
        : name_(std::move(name)), rng_(seed) {
        state = start_play(family_level(family), {}, nullptr, rng_);
    }

    PlayEvents frame(Controls controls = NONE) {
        ++frames_;
        // Every frame ticks and draws on the film's own rng_, so a film with a given seed plays
        // out the same way on each run.
        return step(state, controls, true, rng_);
    }

    // Plays until the moment comes (checked after each frame); false when it
    // did not within the frames given.
    bool until(const std::function<bool(const PlayEvents&)>& moment, int frames,
               Controls controls = NONE) {
        for (int i = 0; i < frames; ++i) {
            // The moment sees only that frame's events; moments that inspect film.state see the
            // state as it is after the frame.
            if (moment(frame(controls))) return true;
        }
        return false;
    }

    void shoot(const std::string& moment) {
        Vic vic(font_);
        // The status line is fixed at 5 lives, stage 1 and speed 10, whatever happens in play.
        draw_play_screen(vic, state, {.status = {.lives = 5, .stage = 1, .speed = 10}});
        // Shots are numbered from 1 in the order they are taken, giving names like
        // hazard_hail_2_bounce.
        const std::string number = std::to_string(++shots_);
        testing::save_picture(name_ + "_" + number + "_" + moment, vic);
    }

    PlayState state;

  private:
    Font font_;
    std::string name_;
    std::uint64_t rng_;
    int frames_ = 0;
    int shots_ = 0;
};

bool has(const PlayEvents& events, EventCode code) {
    return events.contains(code);
}

TEST(HazardPictures, FallingBombsFallAndBurstInTheirColours) {
    Film film(FamilyLevel::FallingBombs, "hazard_falling_bombs", 31);
    film.state.hero.x = 20;
    auto low_bomb = [&](const PlayEvents&) {
        for (const FallingBomb& b : film.state.hazards.falling_bombs) {
            // Waits for an active bomb below y 60 whose frame is still under 4.
            if (b.active && b.frame < 4 && b.y > 60) return true;
        }
        return false;
    };
    ASSERT_TRUE(film.until(low_bomb, 2000));
    film.shoot("falling");
    ASSERT_TRUE(
        film.until([](const PlayEvents& e) { return has(e, EventCode::FallingBombBursts); }, 400));
    film.shoot("burst_white");
    // After the white burst shot, each later colour is taken two frames after the one before.
    for (const char* stage : {"burst_yellow", "burst_red", "burst_blue"}) {
        film.frame();
        film.frame();
        film.shoot(stage);
    }
}

TEST(HazardPictures, HailHopsOnTheWalkwayAndFallsOnTheHero) {
    Film film(FamilyLevel::Hail, "hazard_hail", 12);
    // The first frame places every stone above the hero, as checked in hail_test.
    film.frame();
    film.shoot("above_him");
    ASSERT_TRUE(film.until([](const PlayEvents& e) { return has(e, EventCode::HailBounce); }, 200));
    film.shoot("bounce");
    // Both the hop_up and hop_down shots fall within the ten-tick hop that the bounce starts.
    for (int i = 0; i < 3; ++i) film.frame();
    film.shoot("hop_up");
    for (int i = 0; i < 5; ++i) film.frame();
    film.shoot("hop_down");
    ASSERT_TRUE(film.until([](const PlayEvents& e) { return has(e, EventCode::HeroDies); }, 400));
    film.shoot("hit");
}

TEST(HazardPictures, BatsWakeFlyWrapAndTurnAtTheHero) {
    Film film(FamilyLevel::Bats, "hazard_bats", 5);
    film.state.hero.x = 20;
    film.shoot("hanging");
    PlayEvents events;
    for (std::size_t bomb : {1, 2, 3}) defuse_bomb(film.state, bomb, events);
    for (int i = 0; i < 60; ++i) film.frame();
    film.shoot("dropping");
    ASSERT_TRUE(film.until([](const PlayEvents& e) { return has(e, EventCode::BatTurns); }, 600));
    film.shoot("turned");
    for (int i = 0; i < 90; ++i) film.frame();
    film.shoot("flying_at_him");
    // Wrapping: a bat put near the right edge comes back in at the left.
    Flier& bat = film.state.hazards.fliers.list[2];
    // The bat is set near the right edge, moving right 4 pixels a frame with no vertical speed, so
    // it can only get below x 40 by wrapping round.
    bat.x = 340;
    bat.y = 120;
    bat.dx = 4;
    bat.dy = 0;
    film.shoot("near_the_right_edge");
    // The lambda holds a reference to the bat, so each check reads its position after that frame.
    ASSERT_TRUE(film.until([&](const PlayEvents&) { return bat.x < 40; }, 200));
    film.shoot("back_at_the_left");
}

TEST(HazardPictures, BirdsRiseAfterTheHeroAndAreSlowedByWalkways) {
    Film film(FamilyLevel::Birds, "hazard_birds", 5);
    film.state.hero.x = 240;
    film.shoot("roosting");
    for (int shot = 0; shot < 4; ++shot) {
        for (int i = 0; i < 8; ++i) film.frame();
        film.shoot("rising");
    }
    auto blocked = [&](const PlayEvents&) {
        for (const Flier& f : film.state.hazards.fliers.list) {
            // Waits until any flier is blocked by a walkway.
            if (f.blocked) return true;
        }
        return false;
    };
    ASSERT_TRUE(film.until(blocked, 200));
    film.shoot("blocked");
    for (int i = 0; i < 10; ++i) film.frame();
    film.shoot("climbing_through");
}

TEST(HazardPictures, AJumpBurnsTheFloorAndAFlameRises) {
    Film film(FamilyLevel::BurningFloors, "hazard_burning", 5);
    film.frame(Controls{.right = true, .jump = true});
    film.shoot("take_off");
    for (int picture = 0; picture < 5; ++picture) {
        film.frame();
        // The file name records which flame picture was on screen when the shot was taken.
        film.shoot("flame_" + std::to_string(film.state.hazards.flame.picture));
        if (picture == 2) film.frame();  // the frame it rests
    }
    for (int i = 0; i < 30; ++i) film.frame();
    film.shoot("the_mark");
    // The burning floor behind his jump has not killed him after those thirty frames.
    EXPECT_FALSE(hero_dying(film.state));
}

TEST(HazardPictures, ADroppedPieceFallsAndRaisesAUnitWhereItLands) {
    Film film(FamilyLevel::DroppedPieces, "hazard_dropped_piece", 5);
    film.state.hero.x = 20;
    PlayEvents events;
    // Bomb 4 is defused directly, and the film then runs six frames before the falling shot.
    defuse_bomb(film.state, 4, events);
    for (int i = 0; i < 6; ++i) film.frame();
    film.shoot("falling");
    ASSERT_TRUE(
        film.until([](const PlayEvents& e) { return has(e, EventCode::PieceDropped); }, 100));
    film.shoot("landed");
    for (int i = 0; i < 30; ++i) film.frame();
    film.shoot("gone_through");
}

}  // namespace
}  // namespace zipfoot
