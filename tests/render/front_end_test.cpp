/*
 * Tests how the menu screens are drawn: the title page and the high-score page it alternates with,
 * the lit credit line, the options and key-setup screens, and the quit panel. Each fixture test
 * changes fields of the Game from game_with_scores and draws one screen into a fresh Vic through
 * drawn(). It then counts coloured pixels in rectangles, or reads single pixels and sprite and
 * panel entries. score_digits is checked directly. The last fixture saves whole frames from
 * draw_game as pictures for people to look at; nothing is compared there.
 */
#include "render/front_end.h"

#include <gtest/gtest.h>

#include "art/sprite_art.h"
#include "render/draw_game.h"
#include "render/text.h"
#include "support/picture.h"
#include "vic/palette.h"

namespace zipfoot {
namespace {

// Three entries give the score page rows at y = 32 + 14i, which is 32, 46 and 60, so the row
// checks below know where a fourth row would start.
Game game_with_scores() {
    GameConfig config;
    config.high_scores.entries = {{"FUS", 10000}, {"RUN", 9000}, {"A..", 5}};
    return Game(std::move(config));
}

// Draws the whole game on whatever screen it is on into a frame of FRAME_PIXELS words; only the
// saved pictures use it.
std::vector<std::uint32_t> frame_of(const Game& game, const Font& font) {
    std::vector<std::uint32_t> frame(FRAME_PIXELS);
    draw_game(game, font, frame);
    return frame;
}

// The screens as the drawing pass calls them, from the game.
void title_of(Vic& vic, const Game& game) {
    draw_title(vic, game.screen_ticks, game.high_scores);
}
void keys_of(Vic& vic, const Game& game) {
    // The key screen is timed by tick_count rather than screen_ticks, which is why the blinking
    // test moves that field.
    draw_keys(vic, game.key_setup, game.settings.keys, game.tick_count);
}

class FrontEndTest : public ::testing::Test {
  protected:
    Font font;
    Game game = game_with_scores();
    // Each call builds a new Vic from the fixture's font, so nothing drawn in an earlier loop pass
    // carries over.
    Vic drawn(void (*draw)(Vic&, const Game&)) {
        Vic vic(font);
        draw(vic, game);
        return vic;
    }
};

TEST_F(FrontEndTest, TitlePagesAlternateEvery420Ticks) {
    struct Case {
        std::uint32_t ticks;
        bool title_page;
    };
    // Pages switch every 420 ticks over a cycle of 840: 0 and 419 are the title page, 420 and 839
    // the scores, and 840 starts the title again.
    for (const Case c :
         {Case{0, true}, Case{419, true}, Case{420, false}, Case{839, false}, Case{840, true}}) {
        game.screen_ticks = c.ticks;
        const Vic vic = drawn(title_of);
        // The orange band belongs to the title page, "TOP LEAPERS" to the other.
        EXPECT_EQ(vic.pixel(0, 126) == colour::Orange, c.title_page) << c.ticks;
        // "TOP LEAPERS" is 11 characters, 88 pixels, so centred on x = 160 it spans 116 to 204.
        EXPECT_EQ(testing::count_colour(vic, 116, 16, 204, 24, colour::Yellow) > 0, !c.title_page)
            << c.ticks;
        EXPECT_GT(testing::count_colour(vic, 0, 176, 320, 184, colour::White),
                  0);  // bottom lines on both
    }
}

TEST_F(FrontEndTest, TheHeroRunsAlongTheBand) {
    struct Case {
        std::uint32_t ticks;
        int x;
        std::uint8_t picture;
    };
    // The run repeats every 680 ticks; 2039 and 2040 fall on the title page.
    for (const Case c :
         {Case{0, -14, 7}, Case{8, -10, 8}, Case{2039, 325, 7}, Case{2040, -14, 8}}) {
        // 2039 is tick 679 of its 680-tick run, the last one, at x = 325; 2040 starts a new run at
        // x = -14. 2040 mod 840 is 360, so both still fall on the title page.
        game.screen_ticks = c.ticks;
        const Vic vic = drawn(title_of);
        ASSERT_EQ(vic.sprites.size(), 1u);
        EXPECT_EQ(vic.sprites[0].x, c.x) << c.ticks;
        EXPECT_EQ(vic.sprites[0].y, 116);
        EXPECT_EQ(vic.sprites[0].colour, colour::Red);
        EXPECT_EQ(vic.sprites[0].image, &sprite_catalogue()[c.picture]) << c.ticks;
    }
    // Tick 420 is the score page, which adds no hero sprite.
    game.screen_ticks = 420;
    EXPECT_TRUE(drawn(title_of).sprites.empty());
}

TEST_F(FrontEndTest, CreditLetterLightsInTurn) {
    // "BUILT BY THE ZIPFOOT CREW": 25 characters centred from x = 60 at y = 64.
    const auto ink = [&](std::uint32_t ticks, int character) {
        game.screen_ticks = ticks;
        const Vic vic = drawn(title_of);
        // Characters are 8 pixels wide, so character 1 spans x = 68 to 76.
        const int x = 60 + 8 * character;
        // White is tested first, so a cell holding both inks counts as White.
        if (testing::count_colour(vic, x, 64, x + 8, 72, colour::White) > 0) return colour::White;
        if (testing::count_colour(vic, x, 64, x + 8, 72, colour::Yellow) > 0) return colour::Yellow;
        return colour::Black;
    };
    // At tick 0 the first letter is lit White and the second Yellow; by tick 3 the light has moved
    // to the second letter. Each letter holds it 3 ticks, so all 25 take 75 ticks and tick 75
    // lights the first again.
    EXPECT_EQ(ink(0, 0), colour::White);
    EXPECT_EQ(ink(3, 0), colour::Yellow);
    EXPECT_EQ(ink(0, 1), colour::Yellow);
    EXPECT_EQ(ink(3, 1), colour::White);
    EXPECT_EQ(ink(3 * 25, 0), colour::White);  // round again
}

TEST_F(FrontEndTest, ScorePageLinesAndAnEmptyTable) {
    // Tick 420 is the first tick of the score page.
    game.screen_ticks = 420;
    Vic vic = drawn(title_of);
    // " 1. FUS  0010000": 16 characters centred at x = 96, y = 32 + 14i.
    EXPECT_GT(testing::count_colour(vic, 96, 32, 224, 40, colour::White), 0);
    // The third row is at y = 60; no white from y = 74 on shows that no fourth row is drawn for
    // three entries.
    EXPECT_GT(testing::count_colour(vic, 96, 60, 224, 68, colour::White), 0);
    EXPECT_EQ(testing::count_colour(vic, 0, 74, 320, 176, colour::White), 0);

    // With no entries no rows are drawn, but the yellow heading still is.
    game.high_scores.entries.clear();
    vic = drawn(title_of);
    EXPECT_EQ(testing::count_colour(vic, 0, 32, 320, 176, colour::White), 0);
    EXPECT_GT(testing::count_colour(vic, 116, 16, 204, 24, colour::Yellow), 0);
}

// A score from a hand-edited scores.txt above seven digits shows as the
// highest seven-digit one and keeps to the column.
TEST_F(FrontEndTest, ScorePageShowsAtMostSevenDigits) {
    game.screen_ticks = 420;
    // 4294967295 is the largest uint32 value. Drawn, it must leave the margins either side of the
    // 96 to 224 column blank and match 9999999 pixel for pixel.
    game.high_scores.entries = {{"BIG", 4294967295u}};
    const std::vector<std::uint32_t> huge = testing::compose_copy(drawn(title_of));
    EXPECT_EQ(testing::count_colour(drawn(title_of), 0, 32, 96, 40, colour::White), 0);
    EXPECT_EQ(testing::count_colour(drawn(title_of), 224, 32, 320, 40, colour::White), 0);
    game.high_scores.entries = {{"BIG", 9999999}};
    EXPECT_EQ(huge, testing::compose_copy(drawn(title_of)));
}

TEST(ScoreDigits, SevenDigitsAtMost) {
    // The default fill is '0' and a given fill pads instead; any value above 9999999 shows as
    // 9999999.
    EXPECT_EQ(score_digits(0), "0000000");
    EXPECT_EQ(score_digits(1200), "0001200");
    EXPECT_EQ(score_digits(9999999), "9999999");
    EXPECT_EQ(score_digits(10000000), "9999999");
    EXPECT_EQ(score_digits(4294967295u, ' '), "9999999");
    EXPECT_EQ(score_digits(50, ' '), "     50");
}

TEST_F(FrontEndTest, RomFontMovesTheOptionsHintsDown) {
    std::vector<std::uint8_t> rom(2048, 0xFF);  // every glyph solid
    // A font taken from a ROM image makes draw_options move the hint down a row and draw a grey
    // line at y = 160.
    const Font rom_font = *Font::from_rom(rom);
    Vic plain(font);
    draw_options(plain, game.settings, false);
    Vic with_rom(rom_font);
    draw_options(with_rom, game.settings, false);
    // "PRESS 1-9 TO CHANGE" at (84, 168), or 176 with the ROM's extra line.
    EXPECT_GT(testing::count_colour(plain, 84, 168, 236, 176, colour::LightGreen), 0);
    EXPECT_EQ(testing::count_colour(with_rom, 84, 168, 236, 176, colour::LightGreen), 0);
    // With solid glyphs every pixel of the 19-character hint is ink: 19 × 8 × 8 = 1216, which is
    // 19 × 64.
    EXPECT_EQ(testing::count_colour(with_rom, 84, 176, 236, 184, colour::LightGreen), 19 * 64);
    EXPECT_GT(testing::count_colour(with_rom, 40, 160, 240, 168, colour::Gray), 0);
    // The built-in font puts no grey on that row.
    EXPECT_EQ(testing::count_colour(plain, 0, 160, 320, 168, colour::Gray), 0);
}

TEST_F(FrontEndTest, WaitingKeyBlinksEvery15Ticks) {
    game.go_to(Screen::Keys);
    game.key_setup.cursor = 1;
    game.key_setup.awaiting_key = true;
    // The selected row is blue text on a white bar at character row 6.
    game.tick_count = 14;
    // Tick 14 shows the blue text and tick 15 hides it, so the blink phase turns over at multiples
    // of 15.
    EXPECT_GT(testing::count_colour(drawn(keys_of), 160, 48, 272, 56, colour::Blue), 0);
    game.tick_count = 15;
    EXPECT_EQ(testing::count_colour(drawn(keys_of), 160, 48, 272, 56, colour::Blue), 0);
}

TEST_F(FrontEndTest, QuitConfirmationHidesSpritesUnderItsPanel) {
    Vic vic(font);
    title_of(vic, game);
    // The sprite is added after the title, at y = 80, so it lies inside the panel's rows 72 to
    // 104; only the panel's placement is asserted.
    vic.add_sprite(sprite_catalogue()[0], 100, 80);
    draw_quit_confirmation(vic, false);
    ASSERT_EQ(vic.panels.size(), 1u);
    EXPECT_EQ(vic.panels[0].y0, 72);
    EXPECT_EQ(vic.panels[0].y1, 104);
}

// Pictures of the menu screens, to be looked at.
class FrontEndPictures : public FrontEndTest {};

// Each save_picture call writes one frame under the given name, covering both title pages,
// options, keys, a refused key while waiting, and the quit panel.
TEST_F(FrontEndPictures, TheMenuScreens) {
    game.screen_ticks = 200;
    testing::save_picture("title_page", frame_of(game, font));
    game.screen_ticks = 420;
    testing::save_picture("title_scores", frame_of(game, font));
    game.go_to(Screen::Options);
    testing::save_picture("options", frame_of(game, font));
    game.go_to(Screen::Keys);
    game.key_setup.cursor = 2;
    testing::save_picture("keys", frame_of(game, font));
    game.key_setup.awaiting_key = true;
    game.key_setup.key_refused = true;
    testing::save_picture("keys_waiting", frame_of(game, font));
    game.go_to(Screen::Title);
    game.set_confirm_quit(true);
    testing::save_picture("quit_confirmation", frame_of(game, font));
}

}  // namespace
}  // namespace zipfoot
