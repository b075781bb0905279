// Every family of robots, foes, weapons and extras on its test level: a
// replay digest that pins its timing, and pictures of it in play to look at.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "render/play_screen.h"
#include "support/family_levels.h"
#include "support/game_driver.h"
#include "support/picture.h"
#include "vic/frame.h"

namespace zipfoot {
namespace {

using testing::Family;
using testing::FamilyRun;

const StatusValues STATUS{
    .lives = 3, .stage = 1, .speed = 30, .score = 0, .player = 1, .bonus = 2000};

std::vector<std::uint32_t> composed(const PlayState& state, const Font& font) {
    Vic vic(font);
    draw_play_screen(vic, state, {.status = STATUS});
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
        {Family::Dragons, 11573767218368545013ull},
        {Family::Gunmen, 11297229565636148989ull},
        {Family::Hunting, 8558503640017763251ull},
        {Family::Gun, 2277416428284353676ull},
        {Family::Sparks, 3479593970668622068ull},
        {Family::Clones, 12406437166708742934ull},
        {Family::PathMovers, 3991831803345230713ull},
        {Family::BouncingMovers, 6648518229914349998ull},
        {Family::RunningBombs, 15472107989412197163ull},
        {Family::BuildSite, 13066709516270312880ull},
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

// Four moments of each family in a 2 by 2 sheet, to look at.
TEST(FamilyPictures, EachFamilyInFourMoments) {
    const Font font;
    constexpr int MOMENTS[] = {20, 80, 160, 280};
    for (const testing::FamilyCase& c : testing::family_cases()) {
        FamilyRun run(c.family);
        std::vector<std::uint32_t> sheet(FRAME_PIXELS * 4);
        int done = 0;
        for (int moment = 0; moment < 4; ++moment) {
            run.advance(MOMENTS[moment] - done);
            done = MOMENTS[moment];
            const std::vector<std::uint32_t> frame = composed(run.state, font);
            const int left = (moment % 2) * FRAME_WIDTH;
            const int top = (moment / 2) * FRAME_HEIGHT;
            for (int y = 0; y < FRAME_HEIGHT; ++y) {
                for (int x = 0; x < FRAME_WIDTH; ++x) {
                    sheet[static_cast<std::size_t>((top + y) * 2 * FRAME_WIDTH + left + x)] =
                        frame[static_cast<std::size_t>(y * FRAME_WIDTH + x)];
                }
            }
        }
        testing::save_sheet("family_" + std::string(c.name), sheet, 2 * FRAME_WIDTH,
                            2 * FRAME_HEIGHT);
    }
}

}  // namespace
}  // namespace zipfoot
