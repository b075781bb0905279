// The screenshot set-ups: shot games started at any level, the end screens,
// and each situation on a small level that has its feature (and one that
// lacks it).
#include "shots/shot_setups.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "level/level_table.h"
#include "play/sprites.h"
#include "support/family_levels.h"
#include "support/levels.h"

namespace zipfoot {
namespace {

using testing::Family;
using testing::FamilyLevel;

// The compiled level as a table row, so a game can start it.
LevelEntry entry_of(const CompiledLevel& level) {
    // Copies only what a game needs to start the level. The source points at the level's own
    // definition, so that definition has to outlive the entry. The static levels here do.
    LevelEntry entry;
    entry.name = level.name;
    entry.source.value = LevelSource::BuiltIn{&level.def};
    entry.darts = level.darts;
    entry.blocks = level.blocks;
    entry.colors = level.colors;
    return entry;
}

GameConfig shot_config(std::uint64_t seed = 7) {
    GameConfig config;
    config.seed = seed;
    return config;
}

// A game of one player on the level, as the run starts each shot game.
struct ShotGame {
    // The order matters: stages are worked out from the level list, and start_shot_game then
    // starts entry 0, the only level, using both.
    explicit ShotGame(const CompiledLevel& level, std::uint64_t seed = 7)
        : game(shot_config(seed)) {
        game.levels = {entry_of(level)};
        game.stages = stages(game.levels);
        start_shot_game(game, 0);
    }
    // Dereferences the play state without a check, so it may only be called while a level is in
    // play.
    PlayState& play() { return *game.play; }
    Game game;
};

// A floor with a bomb whose defusal builds a ladder and a walkway.
const CompiledLevel& builder_bomb_level() {
    using enum PieceKind;
    // Defusing the first bomb adds a ladder and a walkway. The second bomb at 16,170 changes
    // nothing, so a test can tell a defused bomb from one left alone.
    static const LevelDef def{
        .pieces = {{Walkway, 8, 176, 8, 0, 38}},
        .bombs = {{296, 170, {{Ladder, 240, 112, 0, 8, 8}, {Walkway, 200, 112, 8, 0, 6}}},
                  {16, 170}},
        .start = {96, 176},
    };
    // Built once on first use and kept, so every caller and every LevelEntry pointing at its
    // definition share one level.
    static const CompiledLevel level = testing::compiled_level(def, {.name = "BUILDS"});
    return level;
}

// Whether the 8 by 6 box of a bomb at the point holds the value anywhere.
bool holds(const TerrainMap& map, Point at, std::uint8_t value) {
    // Scans x from at.x to at.x+7 and y from at.y to at.y+5, and stops at the first cell holding
    // the value.
    for (int y = at.y; y < at.y + 6; ++y) {
        for (int x = at.x; x < at.x + 8; ++x) {
            if (map.cell(x, y) == value) return true;
        }
    }
    return false;
}

struct SituationCase {
    std::string name;
    // A function rather than a level, so the case table can be built before any level: each level
    // is built only when a test calls it.
    const CompiledLevel& (*level)();
    Situation situation;
    bool answer;
};

class SituationAnswers : public ::testing::TestWithParam<SituationCase> {};

TEST_P(SituationAnswers, AnswerByTheLevelsFeatures) {
    const SituationCase& c = GetParam();
    ShotGame shot(c.level());
    // The answer says whether the level had what the situation needs. Even a "no" must leave the
    // game on the level.
    EXPECT_EQ(set_up_situation(shot.game, c.situation), c.answer);
    // Whatever happened in the level, the game stays on it: nothing was won
    // or lost by the set-up.
    EXPECT_EQ(shot.game.screen, Screen::Playing);
    EXPECT_TRUE(shot.game.play.has_value());
}

// Two overloads of family_level, one taking Family and one taking FamilyLevel, wrapped so each can
// stand as a plain function pointer in the table.
const CompiledLevel& family(Family f) {
    return testing::family_level(f);
}
const CompiledLevel& hazard_level(FamilyLevel f) {
    return testing::family_level(f);
}
const CompiledLevel& falling_bombs() {
    return hazard_level(FamilyLevel::FallingBombs);
}
const CompiledLevel& bats() {
    return hazard_level(FamilyLevel::Bats);
}
const CompiledLevel& birds() {
    return hazard_level(FamilyLevel::Birds);
}
const CompiledLevel& dropped_pieces() {
    return hazard_level(FamilyLevel::DroppedPieces);
}
const CompiledLevel& burning_floors() {
    return hazard_level(FamilyLevel::BurningFloors);
}
const CompiledLevel& hail() {
    return hazard_level(FamilyLevel::Hail);
}
const CompiledLevel& gun() {
    return family(Family::Gun);
}
const CompiledLevel& build_site() {
    return family(Family::BuildSite);
}
const CompiledLevel& running_bombs() {
    return family(Family::RunningBombs);
}
const CompiledLevel& dragons() {
    return family(Family::Dragons);
}
const CompiledLevel& gunmen() {
    return family(Family::Gunmen);
}
const CompiledLevel& bomb_sprites() {
    return family(Family::BombSprites);
}
const CompiledLevel& path_movers() {
    return family(Family::PathMovers);
}
const CompiledLevel& bouncing_movers() {
    return family(Family::BouncingMovers);
}
const CompiledLevel& bonus_box() {
    return family(Family::BonusBox);
}

// Each name becomes part of a test's name, so names must be unique and made of letters and digits.
// Some situations are shared: Birds answer the Bats shot, and Gunmen answer the Dragons shot.
const SituationCase SITUATION_CASES[] = {
    {"FallingBombsFall", falling_bombs, Situation::Falling, true},
    {"NoFallingBombsOnTheFloor", testing::floor_level, Situation::Falling, false},
    {"DartsCreepInFirstShift", testing::first_shift, Situation::Darts, true},
    {"NoDartsOnTheFloor", testing::floor_level, Situation::Darts, false},
    {"Bats", bats, Situation::Bats, true},
    {"Birds", birds, Situation::Bats, true},
    {"Saucers", gun, Situation::Saucers, true},
    {"NoSaucers", testing::first_shift, Situation::Saucers, false},
    {"BuildSite", build_site, Situation::Build, true},
    {"BuiltNotOnABuildSite", build_site, Situation::Built, false},
    {"BuiltWhereChangesAdd", builder_bomb_level, Situation::Built, true},
    {"NotBuiltWhereChangesOnlyTakeAway", testing::first_shift, Situation::Built, false},
    {"Damaged", dropped_pieces, Situation::Damaged, true},
    {"Burned", burning_floors, Situation::Burned, true},
    {"Running", running_bombs, Situation::Running, true},
    {"Hail", hail, Situation::Hail, true},
    // These dragons keep to the floor, below the rows the shot wants them in.
    {"DragonsOnTheFloorGiveNoShot", dragons, Situation::Dragons, false},
    {"Gunmen", gunmen, Situation::Dragons, true},
    {"Stairs", dragons, Situation::Stairs, true},
    {"NoStairsWithoutThem", gunmen, Situation::Stairs, false},
    {"Rooms", bomb_sprites, Situation::Rooms, true},
    {"PathMovers", path_movers, Situation::Movers, true},
    {"BouncingMovers", bouncing_movers, Situation::Movers, true},
    {"Box", bonus_box, Situation::Box, true},
    {"Round", bonus_box, Situation::Round, true},
    {"NoRoundWithoutTheLink", testing::first_shift, Situation::Round, false},
};

// The lambda names each instance after its case rather than its index.
INSTANTIATE_TEST_SUITE_P(Levels, SituationAnswers, ::testing::ValuesIn(SITUATION_CASES),
                         [](const auto& info) { return info.param.name; });

TEST(ShotGame, StartsOnePlayerOnTheLevelWithTheTiersBonus) {
    Game game(shot_config());
    // The last level of the built-in table, so the start is checked away from entry 0.
    const std::size_t last = game.levels.size() - 1;
    start_shot_game(game, last);
    ASSERT_EQ(game.players.size(), 1u);
    EXPECT_EQ(game.screen, Screen::Playing);
    ASSERT_TRUE(game.play.has_value());
    EXPECT_EQ(game.session.climb, Climb::Full);
    EXPECT_EQ(game.player().entry, last);
    EXPECT_EQ(game.player().climb_position, *game.stage_of(last));
    // The player starts with the bonus the level gives at its stage. The false passed here is the
    // same one the shot start is expected to use.
    EXPECT_EQ(game.player().bonus, starting_bonus(game.levels[last], *game.stage_of(last), false));
    // One progress slot per bomb of the level.
    EXPECT_EQ(game.player().progress.size(), game.play->level.def.bombs.size());
}

TEST(ShotGame, RunningBombsTakeTheSamePlacesWhateverTheSeed) {
    ShotGame a(testing::family_level(Family::RunningBombs), 7);
    ShotGame b(testing::family_level(Family::RunningBombs), 123456789);
    // The seeds do change the game's generator, yet the level's own lfsr, where the running bombs
    // show and the terrain edits all come out equal. A shot of this level looks the same whatever
    // seed the run uses.
    EXPECT_NE(a.game.rng_state, b.game.rng_state);
    EXPECT_EQ(a.play().lfsr, b.play().lfsr);
    EXPECT_EQ(a.play().hazards.running_bombs.place_shown,
              b.play().hazards.running_bombs.place_shown);
    EXPECT_EQ(a.play().terrain.log, b.play().terrain.log);
}

TEST(EndScreens, GameOverWithoutALevel) {
    Game game(shot_config());
    set_up_game_over(game);
    EXPECT_EQ(game.screen, Screen::GameOver);
    // Tick 0 is the very start of the Game Over screen, and no level stays in play.
    EXPECT_EQ(game.screen_ticks, 0u);
    EXPECT_FALSE(game.play.has_value());
    EXPECT_EQ(game.player().entry, 0u);
}

TEST(EndScreens, MissionCompletedMidCount) {
    Game game(shot_config());
    set_up_mission_completed(game);
    EXPECT_EQ(game.screen, Screen::MissionCompleted);
    // Tick 100 puts the screen in the middle of its count: 2 lives left to count at 750 each make
    // the 1500 bonus still to count.
    EXPECT_EQ(game.screen_ticks, 100u);
    EXPECT_FALSE(game.play.has_value());
    EXPECT_EQ(game.player().entry, game.levels.size() - 1);
    EXPECT_EQ(game.player().score, 123450u);
    EXPECT_EQ(game.player().lives, 3u);
    EXPECT_EQ(game.bonus_to_count, 1500u);
    EXPECT_EQ(game.per_life_bonus, 750u);
    EXPECT_EQ(game.lives_to_count, 2u);
}

// How many frames a situation ran, read from the level's own frame count.
std::uint64_t frames_run(ShotGame& shot, Situation situation) {
    // Uses the level's own frame counter, so only frames run inside the set-up are counted. The
    // EXPECT_TRUE also flags a situation that answered no.
    const std::uint64_t before = shot.play().frame_count;
    EXPECT_TRUE(set_up_situation(shot.game, situation));
    return shot.play().frame_count - before;
}

TEST(SituationTicks, FollowTheDefaultSpeed) {
    ShotGame box(testing::family_level(Family::BonusBox));
    // The counts below hold for speed 30, the default a fresh player has.
    ASSERT_EQ(box.game.player().speed, 30);
    EXPECT_EQ(frames_run(box, Situation::Box), 183u);

    // Two prizes: the second defused, a tick; the door's bomb defused, a
    // tick; then 20 more.
    ShotGame rooms(testing::family_level(Family::BombSprites));
    // 45 frames to reach the two prizes, then one each for the two defusals and 20 more: 67.
    EXPECT_EQ(frames_run(rooms, Situation::Rooms), 45u + 1 + 1 + 20);

    ShotGame bats(testing::family_level(FamilyLevel::Bats));
    EXPECT_EQ(frames_run(bats, Situation::Bats), 200u);
}

TEST(Situations, QuietTheDartsWithoutTheGamesGodMode) {
    ShotGame hail(testing::family_level(FamilyLevel::Hail));
    ASSERT_TRUE(set_up_situation(hail.game, Situation::Hail));
    // The darts are quieted through the level's own god mode, so the game-wide flag, which the
    // player can toggle, is left as it was.
    EXPECT_TRUE(hail.play().god_mode);
    EXPECT_FALSE(hail.game.god_mode);
    for (const Dart& dart : hail.play().darts.darts) EXPECT_EQ(dart.state, DartState::Idle);
}

TEST(Situations, BatsAreAllAwake) {
    ShotGame shot(testing::family_level(FamilyLevel::Bats));
    ASSERT_TRUE(set_up_situation(shot.game, Situation::Bats));
    ASSERT_FALSE(shot.play().hazards.fliers.list.empty());
    for (const Flier& bat : shot.play().hazards.fliers.list) EXPECT_TRUE(bat.awake);
}

TEST(Situations, HalfTheBuildSiteIsBuiltAndAPieceCarried) {
    ShotGame shot(testing::family_level(Family::BuildSite));
    const BuildSite site = *shot.play().level.def.build_site;
    ASSERT_TRUE(set_up_situation(shot.game, Situation::Build));
    // At least half the pieces are placed, so a part-built site shows.
    EXPECT_GE(shot.play().hazards.build_site.pieces_placed, site.count / 2);
    // The top of the half-built site is drawn in the terrain.
    const int k = site.count / 2 - 1;
    const Point top{site.first.x + k * site.step.x, site.first.y + k * site.step.y};
    EXPECT_EQ(shot.play().terrain.map.cell(top.x + 2, top.y + 1), terrain::Climb);
}

TEST(Situations, BuiltShowsEveryChangeAtOnce) {
    ShotGame shot(builder_bomb_level());
    ASSERT_TRUE(set_up_situation(shot.game, Situation::Built));
    // Only the first bomb, the one with the changes, is defused.
    EXPECT_EQ(shot.play().defused, (std::vector<std::uint8_t>{1, 0}));
    const TerrainMap& map = shot.play().terrain.map;
    // 242,140 lies inside the new ladder, which starts at 240,112. 204,112 lies on the new
    // walkway, which starts at 200,112.
    EXPECT_EQ(map.cell(242, 140), terrain::Climb);        // the new ladder
    EXPECT_EQ(map.cell(204, 112), terrain::Surface);      // the new walkway
    EXPECT_FALSE(holds(map, {296, 170}, terrain::Bomb));  // the defused bomb
    EXPECT_TRUE(holds(map, {16, 170}, terrain::Bomb));    // the other one stays
}

TEST(Situations, BurnedLeavesABurnMark) {
    ShotGame shot(testing::family_level(FamilyLevel::BurningFloors));
    ASSERT_TRUE(set_up_situation(shot.game, Situation::Burned));
    const std::vector<TerrainEdit>& log = shot.play().terrain.log;
    EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const TerrainEdit& edit) {
        const auto* mark = std::get_if<BurnMark>(&edit);
        // A mark counts only if its x is not negative.
        return mark != nullptr && mark->at.x >= 0;
    }));
}

TEST(Situations, RunningEndsWithTwoBombsOnTheMove) {
    ShotGame shot(testing::family_level(Family::RunningBombs));
    ASSERT_TRUE(set_up_situation(shot.game, Situation::Running));
    // Counts running bombs among the sprites as they would be drawn, not in the hazard state.
    const SpriteList sprites = play_sprites(shot.play());
    EXPECT_GE(
        std::count_if(sprites.begin(), sprites.end(),
                      [](const PlaySprite& s) { return s.family == SpriteFamily::RunningBomb; }),
        2);
}

TEST(Situations, StairsAreAllBuilt) {
    ShotGame shot(testing::family_level(Family::Dragons));
    ASSERT_TRUE(set_up_situation(shot.game, Situation::Stairs));
    const TerrainMap& map = shot.play().terrain.map;
    for (const StairDef& stair : shot.play().level.def.stairs) {
        // Every unit two pixels lower: its old top rows empty, a new bottom row.
        for (int u = 0; u < stair.count; ++u) {
            // Units are 8 pixels apart. After the stairs are built, each unit's old top row is
            // empty and row 7 below it is surface.
            EXPECT_EQ(map.cell(stair.x + 8 * u, stair.y), terrain::Empty) << stair.x;
            EXPECT_EQ(map.cell(stair.x + 8 * u, stair.y + 7), terrain::Surface) << stair.x;
        }
    }
}

TEST(Situations, RoundPutsTheHeroAtItsStartAfterTheOpening) {
    ShotGame shot(testing::family_level(Family::BonusBox));
    ASSERT_TRUE(set_up_situation(shot.game, Situation::Round));
    const PlayState& play = shot.play();
    EXPECT_TRUE(in_bonus_round(play.level));
    // Intro 0 means the opening has finished, and the hero stands at the level's start with no
    // override in force.
    EXPECT_EQ(play.intro, 0);
    EXPECT_EQ(play.hero.x, play.level.start_pos.x);
    EXPECT_EQ(play.hero.y, play.level.start_pos.y);
    EXPECT_EQ(play.hero.state, HeroState::Standing);
    EXPECT_FALSE(play.hero.override_code.has_value());
    EXPECT_EQ(play.hero.sprite, 32);
}

// BUCK HOIST's slab starts above the field: the shot waits until it has come
// down through rows 50-99 of the sprite registers, and shows it in the play
// area with the hero riding it.
TEST(Situations, TheSlabShowsInTheShaftWithTheHeroOnIt) {
    Game game(shot_config());
    std::size_t hoist = 0;
    while (hoist < game.levels.size() && game.levels[hoist].name != "BUCK HOIST") ++hoist;
    ASSERT_LT(hoist, game.levels.size());
    start_shot_game(game, hoist);
    ASSERT_TRUE(set_up_situation(game, Situation::Movers));
    const PlayState& play = *game.play;
    const SpriteList sprites = play_sprites(play);
    const auto slab = std::find_if(sprites.begin(), sprites.end(), [](const PlaySprite& s) {
        return s.family == SpriteFamily::Mover;
    });
    ASSERT_NE(slab, sprites.end());
    EXPECT_GE(slab->y, 0);
    // The whole slab image lies in the play area, from row 0 down to PLAY_HEIGHT.
    EXPECT_LE(slab->y + static_cast<std::int32_t>(slab->image->height), PLAY_HEIGHT);
    const PlaySprite* hero = hero_sprite(sprites);
    ASSERT_NE(hero, nullptr);
    // An overlap between the hero's image and the slab's stands for the hero riding the slab.
    EXPECT_TRUE(
        SpriteImage::collides(*hero->image, hero->x, hero->y, *slab->image, slab->x, slab->y));
}

TEST(Situations, NeedALevelInPlay) {
    Game game(shot_config());
    // A fresh Game has no level in play, so every listed situation must answer no.
    for (const SituationName& s : SITUATIONS) EXPECT_FALSE(set_up_situation(game, s.situation));
}

}  // namespace
}  // namespace zipfoot
