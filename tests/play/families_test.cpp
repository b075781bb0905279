// Every family of robots, foes, weapons and extras on its test level: a
// replay digest that pins its timing, and pictures of it in play to look at.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "play/robots.h"
#include "render/play_screen.h"
#include "support/family_levels.h"
#include "support/game_driver.h"
#include "support/picture.h"
#include "vic/frame.h"

namespace zipfoot {
namespace {

using testing::Family;
using testing::FamilyRun;

const StatusValues FAMILY_STATUS{
    .lives = 3, .stage = 1, .speed = 30, .score = 0, .player = 1, .bonus = 2000};

std::vector<std::uint32_t> composed(const PlayState& state, const Font& font) {
    Vic vic(font);
    draw_play_screen(vic, state, {.status = FAMILY_STATUS});
    std::vector<std::uint32_t> frame(FRAME_PIXELS);
    vic.compose(frame);
    return frame;
}

struct Digest {
    std::uint64_t hash = 1469598103934665603ull;  // FNV-1a
    void add(std::uint64_t value) {
        for (int shift = 0; shift < 64; shift += 8) {
            hash ^= (value >> shift) & 0xFF;
            hash *= 1099511628211ull;
        }
    }
};

// 600 frames of the family's script: every event, sprite slot and the hero's
// place on every frame, and the whole screen now and then.
std::uint64_t replay_digest(Family family, const Font& font) {
    FamilyRun run(family);
    Digest digest;
    for (int f = 0; f < 600; ++f) {
        for (const PlayEvent& event : run.advance()) digest.add(event.packed());
        for (const SpriteSlot& slot : run.state.slots) {
            digest.add(static_cast<std::uint32_t>(slot.x) | std::uint64_t{slot.frame} << 32 |
                       std::uint64_t{slot.enabled} << 40);
            digest.add(static_cast<std::uint32_t>(slot.y));
        }
        digest.add(static_cast<std::uint32_t>(run.state.hero.x) |
                   std::uint64_t{static_cast<std::uint32_t>(run.state.hero.y)} << 32);
        if (f % 150 == 149) digest.add(testing::frame_digest(composed(run.state, font)));
    }
    return digest.hash;
}

TEST(FamilyReplays, EachFamilyPlaysTheSameAsRecorded) {
    struct Case {
        Family family;
        std::uint64_t digest;
    };
    const Case cases[] = {
        {Family::PlainRobots, 9935795852576995644ull},
        {Family::Patrol, 8643317558654929716ull},
        {Family::Barrels, 3541000616653407593ull},
        {Family::Dragons, 17157462856344919745ull},
        {Family::Gunmen, 11297229565636148989ull},
        {Family::Hunting, 8558503640017763251ull},
        {Family::Gun, 11630585860711506493ull},
        {Family::Sparks, 5094379640716330930ull},
        {Family::Clones, 12406437166708742934ull},
        {Family::PathMovers, 3991831803345230713ull},
        {Family::BouncingMovers, 6648518229914349998ull},
        {Family::RunningBombs, 15472107989412197163ull},
        {Family::BuildSite, 9110907995838511440ull},
        {Family::BombSprites, 13212071470900095553ull},
        {Family::BonusBox, 3901143892464166343ull},
        {Family::Vanishing, 12331208875488107288ull},
        {Family::Dark, 18232144196621502297ull},
    };
    const Font font;
    for (const Case& c : cases) {
        const std::uint64_t digest = replay_digest(c.family, font);
        // Twice the same: nothing outside the play state and its seed counts.
        EXPECT_EQ(digest, replay_digest(c.family, font)) << static_cast<int>(c.family);
        EXPECT_EQ(digest, c.digest) << static_cast<int>(c.family) << ": " << digest << "ull";
    }
}

// Frames side by side, two to a row, saved as one picture to look at.
class Sheet {
  public:
    void add(const PlayState& state) { frames_.push_back(composed(state, font_)); }

    void save(const std::string& name) const {
        const int columns = 2;
        const int rows = static_cast<int>((frames_.size() + 1) / 2);
        std::vector<std::uint32_t> sheet(
            static_cast<std::size_t>(columns * FRAME_WIDTH * rows * FRAME_HEIGHT));
        for (std::size_t n = 0; n < frames_.size(); ++n) {
            const int left = static_cast<int>(n % 2) * FRAME_WIDTH;
            const int top = static_cast<int>(n / 2) * FRAME_HEIGHT;
            for (int y = 0; y < FRAME_HEIGHT; ++y) {
                for (int x = 0; x < FRAME_WIDTH; ++x) {
                    sheet[static_cast<std::size_t>((top + y) * columns * FRAME_WIDTH + left + x)] =
                        frames_[n][static_cast<std::size_t>(y * FRAME_WIDTH + x)];
                }
            }
        }
        testing::save_sheet(name, sheet, columns * FRAME_WIDTH, rows * FRAME_HEIGHT);
    }

  private:
    Font font_;
    std::vector<std::vector<std::uint32_t>> frames_;
};

// Four moments of each family's scripted run, to look at.
TEST(FamilyPictures, EachFamilyInFourMoments) {
    constexpr int MOMENTS[] = {20, 80, 160, 280};
    for (const testing::FamilyCase& c : testing::family_cases()) {
        FamilyRun run(c.family);
        Sheet sheet;
        int done = 0;
        for (int moment : MOMENTS) {
            run.advance(moment - done);
            done = moment;
            sheet.add(run.state);
        }
        sheet.save("family_" + std::string(c.name));
    }
}

// The moments worth a closer look: a saucer shot down, a dragon speared and
// a stair lowered, the box taken and the bonus round's opening.
TEST(FamilyPictures, ASaucerShotDown) {
    FamilyRun run(Family::Gun);
    Sheet sheet;
    ASSERT_TRUE(run.advance_until(EventCode::SaucerShot, 6000));
    sheet.add(run.state);
    for (int i = 0; i < 3; ++i) {
        run.advance(12);
        sheet.add(run.state);
    }
    sheet.save("family_gun_saucer_shot");
}

TEST(FamilyPictures, ADragonSpearedAndAStairLowered) {
    FamilyRun run(Family::Dragons);
    std::vector<Robot>& dragons = run.state.hazards.robots.list;
    dragons[1].x = 400;  // out of the way
    Sheet sheet;
    for (int hit = 1; hit <= 4; ++hit) {
        // A dragon standing just above his row, where the spear rises to.
        dragons[0].x = 150;
        dragons[0].y = 160;
        dragons[0].dir = NO_WALK;
        bool thrown = false;
        for (int frames = 0; frames < 300; ++frames) {
            run.state.hero.x = 100;
            const PlayEvents events = run.advance();
            if (hit == 1 && !thrown && run.state.hazards.weapon.spear->arc > 4 &&
                run.state.hazards.weapon.spear->picture == 22) {
                sheet.add(run.state);
                thrown = true;
            }
            if (events.contains(EventCode::DragonHit)) break;
        }
    }
    ASSERT_EQ(run.state.hazards.foes.stairs_built, 1);
    sheet.add(run.state);
    run.advance(6);
    sheet.add(run.state);
    sheet.save("family_dragons_stair");
}

TEST(FamilyPictures, TheBoxTakenAndTheBonusRoundsOpening) {
    FamilyRun run(Family::BonusBox);
    Sheet sheet;
    ASSERT_TRUE(run.advance_until(EventCode::BonusRoundStarts, 3000));
    sheet.add(run.state);
    run.advance(45);
    sheet.add(run.state);
    run.advance(46);
    sheet.add(run.state);
    run.advance(60);
    sheet.add(run.state);
    sheet.save("family_bonus_round");
}

}  // namespace
}  // namespace zipfoot
