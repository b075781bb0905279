/*
 * Tests how the play screen is drawn by draw_play_screen, draw_level, draw_saved_level and the
 * status rows. The checks read pixels of a Vic, its sprite and panel lists, or whole frames built
 * with compose_copy. Play states come from start_play with a seeded rng and move on through step,
 * so each test's state can be repeated. Levels are either first_shift or small ones built by
 * compiled_level. One test saves pictures of moments in play for people to look at.
 */
#include "render/play_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "art/sprite_art.h"
#include "play/sprites.h"
#include "render/text.h"
#include "support/levels.h"
#include "support/picture.h"
#include "support/play_steps.h"
#include "vic/palette.h"

namespace zipfoot {
namespace {

using enum PieceKind;
using testing::compiled_level;
using testing::first_shift;

using testing::NONE;

// Every screen_of call shares these fixed status values, so status rows never differ between
// frames being compared.
const StatusValues STATUS{
    .lives = 5, .stage = 1, .speed = 30, .score = 1230, .player = 1, .bonus = 2000};

Vic screen_of(const PlayState& state, const Font& font, bool paused = false) {
    Vic vic(font);
    // Only the status and the pause flag are set and border_colour_option keeps its default, which
    // gives border 9 in TheLevelInItsColours.
    draw_play_screen(vic, state, {.status = STATUS, .paused = paused});
    return vic;
}

// x and y are bitmap coordinates, moved by BITMAP_LEFT and BITMAP_TOP into the full frame. A
// colour missing from PALETTE yields PALETTE.size().
std::uint8_t composed_colour(const std::vector<std::uint32_t>& frame, int x, int y) {
    const std::uint32_t rgb =
        frame[static_cast<std::size_t>(BITMAP_TOP + y) * FRAME_WIDTH + BITMAP_LEFT + x];
    return static_cast<std::uint8_t>(std::find(PALETTE.begin(), PALETTE.end(), rgb) -
                                     PALETTE.begin());
}

// FIRST SHIFT in the moments worth looking at.
TEST(PlayScreenPictures, FirstShiftInPlay) {
    const Font font;
    // start_play and step both advance rng through the reference, so each later start_play in this
    // test begins where the earlier steps left it.
    std::uint64_t rng = 4;
    PlayState state = start_play(first_shift(), {}, nullptr, rng);
    testing::save_picture("play_first_shift_standing", screen_of(state, font));

    // A running jump along the floor, at its height.
    state.hero.x = 140;
    // One step with right and jump, then five idle steps, leaves him in the air mid-jump.
    step(state, Controls{.right = true, .jump = true}, true, rng);
    for (int i = 0; i < 5; ++i) step(state, NONE, true, rng);
    ASSERT_EQ(state.hero.state, HeroState::Jumping);
    testing::save_picture("play_first_shift_jumping", screen_of(state, font));

    // Up the ladder at column 52.
    state = start_play(first_shift(), {}, nullptr, rng);
    state.hero.x = 52;
    // Nine steps of up from column 52 put him on the ladder there.
    for (int i = 0; i < 9; ++i) step(state, Controls{.up = true}, true, rng);
    ASSERT_EQ(state.hero.pose, pose::Ladder);
    testing::save_picture("play_first_shift_ladder", screen_of(state, font));

    // Four darts flying, and a defused bomb's changes drawn.
    CompiledLevel busy = first_shift();
    busy.darts = 4;
    state = start_play(busy, {}, nullptr, rng);
    PlayEvents events;
    // Bomb 6 is defused directly and four darts are placed by hand, three Flying and one Creeping
    // at x = -1 on the left edge.
    defuse_bomb(state, 6, events);
    state.darts.darts = {{60, 120, 6, 0, DartState::Flying},
                         {201, 40, 0, 3, DartState::Flying},
                         {-1, 168, 2, 0, DartState::Creeping},
                         {250, 88, -6, 0, DartState::Flying}};
    step(state, NONE, false, rng);
    testing::save_picture("play_first_shift_darts", screen_of(state, font));

    // Dying: tumbling down through the walkways.
    state = start_play(first_shift(), {}, nullptr, rng);
    state.hero.x = 160;
    state.hero.y = 40;
    // Dropped at y = 40 with no input, thirty steps are enough for him to be dying.
    for (int i = 0; i < 30; ++i) step(state, NONE, true, rng);
    ASSERT_TRUE(hero_dying(state));
    testing::save_picture("play_first_shift_dying", screen_of(state, font));

    // Paused.
    state = start_play(first_shift(), {}, nullptr, rng);
    testing::save_picture("play_first_shift_paused", screen_of(state, font, true));
}

// Nine hundred steps with keys that depend only on the frame number, shot every 300 frames. Equal
// seeds must give equal shots and seeds 31 and 32 different ones, so the rng shows in what is
// drawn.
TEST(PlayScreen, EqualSeedsAndKeysDrawEqualFrames) {
    const Font font;
    auto frames = [&](std::uint64_t seed) {
        std::uint64_t rng = seed;
        CompiledLevel level = first_shift();
        level.darts = 4;
        PlayState state = start_play(level, {}, nullptr, rng);
        std::vector<std::vector<std::uint32_t>> shots;
        for (int frame = 1; frame <= 900; ++frame) {
            const Controls keys{
                .left = frame % 200 > 100, .right = frame % 200 < 90, .jump = frame % 70 == 0};
            step(state, keys, next_step_flag(state, 30), rng);
            if (frame % 300 == 0) shots.push_back(testing::compose_copy(screen_of(state, font)));
        }
        return shots;
    };
    const auto first = frames(31);
    EXPECT_EQ(first, frames(31));
    EXPECT_NE(first, frames(32));
}

TEST(PlayScreen, TheLevelInItsColours) {
    const Font font;
    std::uint64_t rng = 4;
    const PlayState state = start_play(first_shift(), {}, nullptr, rng);
    const Vic vic = screen_of(state, font);
    // These are the border, background and priority colours draw_play_screen sets for first_shift
    // with default options.
    EXPECT_EQ(vic.border_colour, 9);
    EXPECT_EQ(vic.background_colour, 0);
    EXPECT_EQ(vic.priority_colours, (std::array<std::uint8_t, 2>{0, 8}));
    EXPECT_EQ(vic.pixel(8, 176), first_shift().colors[0]);   // the floor
    EXPECT_EQ(vic.pixel(48, 140), first_shift().colors[1]);  // a ladder's rail
    // In these tests 8 is a bomb's colour and 5 an up-rope's.
    EXPECT_EQ(vic.pixel(114, 170), 8);                       // a bomb
    EXPECT_EQ(vic.pixel(30, 62), 5);                         // an up-rope
    // The border option off gives a black border.
    Vic plain(font);
    // Only border_colour_option changes here, and the border turns black.
    draw_play_screen(plain, state, {.border_colour_option = false, .status = STATUS});
    EXPECT_EQ(plain.border_colour, 0);
}

// The ladder and down-rope reach the floor rows, yet from y = 176 the pixels are floor colour, and
// y = 183 under the ladder is background.
TEST(PlayScreen, LaddersStopAboveTheFloorRows) {
    const Font font;
    const CompiledLevel level = compiled_level({.pieces = {{Walkway, 8, 176, 8, 0, 38},
                                                           {Ladder, 48, 160, 0, 8, 3},
                                                           {DownRope, 100, 168, 0, 8, 2}},
                                                .bombs = {{296, 10}},
                                                .start = {16, 176}});
    Vic vic(font);
    draw_level(vic, level, {}, 0);
    EXPECT_EQ(vic.pixel(48, 175), level.colors[1]);
    EXPECT_EQ(vic.pixel(48, 176), level.colors[0]);  // the floor, whole
    EXPECT_EQ(vic.pixel(48, 183), 0);
    EXPECT_EQ(vic.pixel(102, 175), level.downrope_colour);
    EXPECT_EQ(vic.pixel(100, 176), level.colors[0]);
    EXPECT_EQ(vic.pixel(102, 180), level.colors[0]);
}

TEST(PlayScreen, VanishingPhasesHideWalkwaysOrBombs) {
    const Font font;
    LevelDef def{.pieces = {{Walkway, 8, 100, 8, 0, 4}, {UpRope, 60, 100, 0, 8, 2}},
                 .bombs = {{16, 94}},
                 .start = {16, 100},
                 .vanishing = true};
    const CompiledLevel level = compiled_level(def);
    struct Case {
        std::uint8_t phase;
        std::uint8_t walkway;
        std::uint8_t rope;
        std::uint8_t bomb;
    };
    // Phase 0 hides the walkway and rope but shows the bomb, phase 1 shows them and hides the
    // bomb, and phase 2 shows all three.
    const Case cases[] = {{0, 0, 0, 8}, {1, 5, 5, 0}, {2, 5, 5, 8}};
    for (const Case& c : cases) {
        Vic vic(font);
        LevelPicture picture;
        picture.vanishing_phase = c.phase;
        draw_level(vic, level, picture, 0);
        EXPECT_EQ(vic.pixel(8, 100), c.walkway) << int(c.phase);
        EXPECT_EQ(vic.pixel(60, 100), c.rope) << int(c.phase);
        EXPECT_EQ(vic.pixel(18, 94), c.bomb) << int(c.phase);
    }
}

TEST(PlayScreen, ADefusedBombShowsItsChangesAtOnce) {
    const Font font;
    // Bomb 0 at (120, 170) carries a ladder that appears once it is defused; he starts at x = 116
    // beside it, so one idle step defuses it.
    const CompiledLevel level =
        compiled_level({.pieces = {{Walkway, 8, 176, 8, 0, 38}, {Walkway, 8, 96, 8, 0, 10}},
                        .bombs = {{120, 170, {{Ladder, 48, 96, 0, 8, 10}}}, {200, 170}},
                        .start = {116, 176}});
    std::uint64_t rng = 2;
    PlayState state = start_play(level, {}, nullptr, rng);
    step(state, NONE, false, rng);
    ASSERT_EQ(state.defused[0], 1);
    // Play has drawn none of it yet; the picture shows it all.
    EXPECT_EQ(state.terrain.map.cell(48, 170), terrain::Empty);
    const Vic vic = screen_of(state, font);
    EXPECT_EQ(vic.pixel(48, 100), level.colors[1]);
    EXPECT_EQ(vic.pixel(48, 170), level.colors[1]);
    // 0 here means the bomb is gone; the bomb still standing reads 8.
    EXPECT_EQ(vic.pixel(122, 170), 0);  // the bomb is gone
    EXPECT_EQ(vic.pixel(202, 170), 8);  // the other stays
}

TEST(PlayScreen, HiddenBombsShowOnlyOnceRevealed) {
    const Font font;
    // The first bomb carries a Bomb piece at (200, 170), the second bomb's spot, which stays
    // unseen until the first is defused.
    const CompiledLevel level =
        compiled_level({.pieces = {{Walkway, 8, 176, 8, 0, 38}},
                        .bombs = {{120, 170, {{Bomb, 200, 170, 0, 0, 1}}}, {200, 170}},
                        .start = {16, 176}});
    std::uint64_t rng = 2;
    PlayState state = start_play(level, {}, nullptr, rng);
    EXPECT_EQ(screen_of(state, font).pixel(202, 170), 0);
    PlayEvents events;
    defuse_bomb(state, 0, events);
    EXPECT_EQ(screen_of(state, font).pixel(202, 170), 8);
}

TEST(PlayScreen, TheHerosPicturesAndShadow) {
    const Font font;
    std::uint64_t rng = 4;
    PlayState state = start_play(first_shift(), {}, nullptr, rng);
    const SpriteCatalogue& art = sprite_catalogue();
    Vic vic = screen_of(state, font);
    ASSERT_FALSE(vic.sprites.empty());
    // The hero is the last sprite added, drawn 4 pixels left and 2 below his position.
    const SpriteEntry hero = vic.sprites.back();
    EXPECT_EQ(hero.image, &art[0]);
    EXPECT_EQ(hero.x, state.hero.x - 4);
    EXPECT_EQ(hero.y, state.hero.y + 2);
    EXPECT_EQ(hero.colour, colour::Red);
    EXPECT_FALSE(hero.shadow);

    // A pose code without a picture leaves him out.
    state.hero.override_code = 55;
    EXPECT_TRUE(screen_of(state, font).sprites.empty());
    state.hero.override_code.reset();

    // Hidden, he is still drawn, but his sprite is flagged as a shadow.
    state.hero.hidden = true;
    EXPECT_TRUE(screen_of(state, font).sprites.back().shadow);
}

TEST(StatusRows, FieldsAndTexts) {
    const Font font;
    Vic vic(font);
    vic.clear(0, 6);
    // Values beyond what fits: 120 lives show as 99 and score 12345678 as 9999999; 45 tenths show
    // as 4.5.
    draw_status_rows(
        vic, {.lives = 120, .stage = 7, .speed = 45, .score = 12345678, .player = 3, .bonus = 800});
    // The fields and the gaps between them.
    EXPECT_EQ(vic.pixel(0, 184), colour::Yellow);
    EXPECT_EQ(vic.pixel(117, 191), colour::Yellow);
    EXPECT_EQ(vic.pixel(118, 186), colour::Black);
    EXPECT_EQ(vic.pixel(121, 186), colour::Black);
    EXPECT_EQ(vic.pixel(122, 186), colour::LightGreen);
    EXPECT_EQ(vic.pixel(200, 186), colour::Black);
    EXPECT_EQ(vic.pixel(319, 184), colour::Yellow);
    EXPECT_EQ(vic.pixel(0, 199), colour::White);
    EXPECT_EQ(vic.pixel(150, 199), colour::Cyan);
    EXPECT_EQ(vic.pixel(319, 199), colour::White);

    // The same texts drawn by hand over the same fields.
    Vic by_hand(font);
    by_hand.bitmap = vic.bitmap;
    for (int y = 184; y < 200; ++y) {
        for (int x = 0; x < 320; ++x) {
            // Top fields are 7 (Yellow) with 13 (LightGreen) in the middle, bottom fields 1
            // (White) with 3 (Cyan). The middle field spans x = 122 to 197, with 4-pixel black
            // gaps at 118 to 121 and 198 to 201.
            const std::uint8_t field =
                y < 192 ? (x >= 122 && x < 198 ? 13 : 7) : (x >= 122 && x < 198 ? 3 : 1);
            const bool gap = (x >= 118 && x < 122) || (x >= 198 && x < 202);
            by_hand.pixel(x, y) = gap ? 0 : field;
        }
    }
    // Texts are drawn in colour 0 over the field colours.
    draw_text(by_hand, 16, 184, "ZIPFEET = 99", 0);
    draw_text(by_hand, 128, 184, "LEVEL 07", 0);
    draw_text(by_hand, 208, 184, "RUN SPEED 4.5", 0);
    draw_text(by_hand, 16, 192, "SCORE9999999", 0);
    draw_text(by_hand, 128, 192, "PLAYER 3", 0);
    draw_text(by_hand, 208, 192, "BONUS    800", 0);
    EXPECT_EQ(vic.bitmap, by_hand.bitmap);
}

// The status row pads a whole speed to two digits; the get-ready panel
// doesn't. Both show tenths the same way.
TEST(SpeedText, RunSpeedPadsWholeSpeedsTheGetReadyTextDoesNot) {
    struct Case {
        std::uint8_t tenths;
        const char* run_speed;
        const char* speed;
    };
    // Whole speeds pad in the status row (50 gives "05") but not for get-ready ("5"); speeds with
    // tenths match, such as 45 giving "4.5".
    for (const Case c : {Case{50, "05", "5"}, Case{45, "4.5", "4.5"}, Case{10, "01", "1"},
                         Case{80, "08", "8"}, Case{11, "1.1", "1.1"}, Case{32, "3.2", "3.2"}}) {
        EXPECT_EQ(run_speed_text(c.tenths), c.run_speed);
        EXPECT_EQ(speed_text(c.tenths), c.speed);
    }
}

TEST(PauseNotice, APanelWithTheNameThatHidesSprites) {
    const Font font;
    std::uint64_t rng = 4;
    PlayState state = start_play(first_shift(), {}, nullptr, rng);
    state.hero.x = 150;  // drawn inside the panel
    state.hero.y = 80;
    const Vic paused = screen_of(state, font, true);
    ASSERT_EQ(paused.panels.size(), 1u);
    // The panel covers x = 48 to 272 and y = 72 to 104.
    EXPECT_EQ(paused.panels[0].x0, 48);
    EXPECT_EQ(paused.panels[0].y0, 72);
    EXPECT_EQ(paused.panels[0].x1, 272);
    EXPECT_EQ(paused.panels[0].y1, 104);

    Vic text(font);
    text.bitmap = paused.bitmap;
    // The name is centred: 11 characters × 8 = 88 pixels, half is 44, so x = 160 - 44 = 116.
    draw_text(text, 160 - 4 * 11, 80, "FIRST SHIFT", colour::White);
    draw_text(text, 80, 88, "PAUSED - P TO RESUME", colour::Yellow);
    EXPECT_EQ(text.bitmap, paused.bitmap);  // both texts already there

    const std::vector<std::uint32_t> frame = testing::compose_copy(paused);
    // At (150, 80) his sprite sits at (146, 82), so this box covers his body; no composed pixel
    // there may be red under the panel.
    for (int y = 82; y < 92; ++y) {
        for (int x = 146; x < 162; ++x) {
            EXPECT_NE(composed_colour(frame, x, y), colour::Red) << x << "," << y;
        }
    }
    const std::vector<std::uint32_t> playing = testing::compose_copy(screen_of(state, font));
    // Unpaused, the same spot shows him in red, so the check above is not empty.
    EXPECT_EQ(composed_colour(playing, 152, 86), colour::Red);  // his body
}

TEST(DarkLevels, HiddenCellsAndStatusRows) {
    const Font font;
    LevelDef def{.pieces = {{Walkway, 8, 176, 8, 0, 38}, {Walkway, 8, 96, 8, 0, 30}},
                 .bombs = {{200, 170}, {100, 90}},
                 .start = {152, 96},
                 .dark = true};
    const CompiledLevel level = compiled_level(def);
    std::uint64_t rng = 4;
    PlayState state = start_play(level, {}, nullptr, rng);
    Vic vic = screen_of(state, font);
    // A dark level starts unlit except around where he stands, and the status rows are not drawn
    // yet.
    EXPECT_EQ(vic.pixel(8, 176), 0);                 // the floor is dark
    EXPECT_EQ(vic.pixel(152, 96), level.colors[0]);  // where he stands is lit
    EXPECT_EQ(vic.pixel(0, 190), 0);                 // no status rows yet
    testing::save_picture("play_dark_start", vic);

    // Before a first life the whole level is dark and the status rows absent.
    Vic ready(font);
    // With no snapshot a dark level draws all dark and returns false; first_shift in SavedLevel
    // returns true from the same null snapshot.
    EXPECT_FALSE(draw_saved_level(ready, level, nullptr, {}, 9));
    EXPECT_EQ(ready.pixel(152, 96), 0);

    // Down on the floor the status rows show; a later life starts with that.
    state.hero.x = 200;
    state.hero.y = 164;
    step(state, NONE, false, rng);
    EXPECT_EQ(screen_of(state, font).pixel(0, 190), colour::Yellow);
    // The snapshot keeps the lit cells and status rows, so a later life redraws them and returns
    // true.
    const PlaySnapshot saved = snapshot_of(state);
    Vic again(font);
    EXPECT_TRUE(draw_saved_level(again, level, &saved, saved.defused, 9));
    EXPECT_EQ(again.pixel(152, 96), level.colors[0]);
    EXPECT_EQ(again.border_colour, 9);

    // reveal_cells lights the whole level, floor included.
    reveal_cells(state);
    EXPECT_EQ(screen_of(state, font).pixel(8, 176), level.colors[0]);
}

TEST(SavedLevel, TheLevelAsThePlayerLeftIt) {
    const Font font;
    std::uint64_t rng = 4;
    // Progress alone: the defused bombs' changes drawn, all shown.
    std::vector<std::uint8_t> progress(12, 0);
    progress[2] = 1;
    Vic ready(font);
    EXPECT_TRUE(draw_saved_level(ready, first_shift(), nullptr, progress, 9));
    EXPECT_EQ(ready.pixel(34, 138), 0);   // bomb 2 gone
    EXPECT_EQ(ready.pixel(48, 156), 0);   // and the ladder it took away
    EXPECT_EQ(ready.pixel(114, 170), 8);  // bomb 0 still there
    EXPECT_TRUE(ready.sprites.empty());

    // A snapshot draws the same.
    PlayState state = start_play(first_shift(), progress, nullptr, rng);
    const PlaySnapshot saved = snapshot_of(state);
    Vic from_saved(font);
    // A snapshot taken from start_play with the same progress must draw the same bitmap as the
    // progress alone.
    draw_saved_level(from_saved, first_shift(), &saved, progress, 9);
    EXPECT_EQ(from_saved.bitmap, ready.bitmap);
}

}  // namespace
}  // namespace zipfoot
