/*
 * Tests the recording text format, its parser and file reader, the Replayer that feeds recorded
 * key events into a KeyInput, the replay digest, the verdict given when a replay ends, and the
 * GameConfig a replay starts from. sample() builds a Recording through add_tick and add_key, and
 * the step-joining and text round-trip tests check against it. short_game() builds a recording
 * from the title into play, for the tests that run a real Game. A parse failure comes back as the
 * string alternative of a variant. The tests check the line-numbered start of the message, and
 * that quoted text is printable and short.
 */
#include "replay/recording.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <variant>

#include "replay/replayer.h"
#include "support/picture.h"

namespace zipfoot {
namespace {

using K = KeyCode;

Recording sample() {
    Recording recording;
    // The largest 64-bit value, to show that the seed is written and read back without loss.
    recording.seed = 18446744073709551615ull;
    recording.settings.speed = 5;
    recording.settings.author = "AB";
    recording.settings.keys = {K::W, K::S, K::A, K::D, K::RightCtrl};
    recording.high_scores.entries = {{"ZED", 4000}, {"A..", 12}};
    // This gives seven steps: a tick, four key events, two ticks joined into one step, and a final
    // key; three ticks in all.
    recording.add_tick();
    recording.add_key(RecordedKind::Press, K::Enter);
    recording.add_key(RecordedKind::Repeat, K::Enter);
    recording.add_key(RecordedKind::Release, K::Enter);
    recording.add_key(RecordedKind::FocusLost, K::A);
    recording.add_tick();
    recording.add_tick();
    recording.add_key(RecordedKind::Press, K::KeypadEnter);
    // The top byte is zero, so the formatted digest must keep its leading zeros.
    recording.digest = 0x00ab'cdef'0123'4567ull;
    return recording;
}

Recording parsed(std::string_view text) {
    auto result = parse_recording(text);
    EXPECT_TRUE(std::holds_alternative<Recording>(result)) << std::get<std::string>(result);
    // On failure the EXPECT shows the message and an empty Recording is returned, so the caller's
    // comparisons fail instead of throwing.
    return std::holds_alternative<Recording>(result) ? std::get<Recording>(result) : Recording{};
}

TEST(Recording, TicksInARowJoinOneStepAndKeysSplitThem) {
    const Recording recording = sample();
    ASSERT_EQ(recording.steps.size(), 7u);
    // A Ticks step uses no key; Space is simply the value its key field holds.
    EXPECT_EQ(recording.steps[0], (RecordedStep{RecordedKind::Ticks, K::Space, 1}));
    EXPECT_EQ(recording.steps[5], (RecordedStep{RecordedKind::Ticks, K::Space, 2}));
    EXPECT_EQ(recording.tick_count(), 3u);
}

TEST(Recording, TextReadsBackToTheSameRecording) {
    const Recording recording = sample();
    const std::string text = format_recording(recording);
    EXPECT_NE(text.find("\nseed 18446744073709551615\n"), std::string::npos);
    // The two joined ticks are written as one "tick 2" line, and focus-lost is written without a
    // key token.
    EXPECT_NE(text.find("\npress enter\nrepeat enter\nrelease enter\nfocus-lost\ntick 2\n"),
              std::string::npos);
    EXPECT_TRUE(text.ends_with("press kp-enter\ndigest 00abcdef01234567\n")) << text;
    EXPECT_EQ(parsed(text), recording);
}

TEST(Recording, WindowPlacementIsNotKept) {
    Recording recording = sample();
    recording.settings.window = WindowPlacement{10, 20, 960, 600};
    const std::string text = format_recording(recording);
    EXPECT_EQ(text.find("window"), std::string::npos);
    EXPECT_FALSE(parsed(text).settings.window.has_value());
}

TEST(Recording, EveryKeyHasItsOwnToken) {
    std::set<std::string_view> tokens;
    // Covers each value below KEY_CODE_COUNT: every token must be unique, map back to its own key
    // and contain no space, since words on a line are split by spaces.
    for (std::size_t i = 0; i < KEY_CODE_COUNT; ++i) {
        const auto key = static_cast<KeyCode>(i);
        const std::string_view token = key_token(key);
        EXPECT_TRUE(tokens.insert(token).second) << token;
        EXPECT_EQ(key_of_token(token), key) << token;
        EXPECT_EQ(token.find(' '), std::string_view::npos) << token;
    }
    // Token lookup is case-sensitive.
    EXPECT_EQ(key_of_token("Enter"), std::nullopt);
}

TEST(Recording, HandWrittenFilesWithCommentsBlanksAndWindowsLineEnds) {
    // Comment and blank lines are skipped, a CR before the LF is dropped, and extra spaces around
    // and between words are accepted.
    const Recording recording = parsed(
        "# sent with a bug report\r\n\r\nzipfoot recording 1\r\nseed 7\r\n  tick   3  \r\n"
        "press escape\r\n");
    EXPECT_EQ(recording.seed, 7u);
    // Missing setting and high-score lines leave the defaults.
    EXPECT_EQ(recording.settings, Settings{});
    EXPECT_EQ(recording.high_scores, default_high_scores());
    ASSERT_EQ(recording.steps.size(), 2u);
    EXPECT_EQ(recording.steps[0].ticks, 3u);
    EXPECT_EQ(recording.steps[1], (RecordedStep{RecordedKind::Press, K::Escape, 0}));
    EXPECT_FALSE(recording.digest.has_value());
}

TEST(Recording, MalformedTextIsRefusedWithTheLine) {
    struct Case {
        std::string text;
        std::string message;
    };
    const std::string head = "zipfoot recording 1\nseed 1\n";
    const Case cases[] = {
        {"", "empty: not a Zipfoot recording"},
        {"# only a comment\n", "empty: not a Zipfoot recording"},
        {"zipfoot recording 2\n", "line 1: not a Zipfoot recording"},
        {"zipfoot recording 1\ntick 1\n", "no seed line"},
        {"zipfoot recording 1\nseed 0\n", "line 2: the seed must be a whole number above 0"},
        {"zipfoot recording 1\nseed -4\n", "line 2: the seed must be"},
        {"zipfoot recording 1\nseed 18446744073709551616\n", "line 2: the seed must be"},
        {head + "tick 0\n", "line 3: too many ticks, or not a count of ticks"},
        {head + "tick 12960000\ntick 1\n", "line 4: too many ticks"},
        {head + "tick 5x\n", "line 3: too many ticks"},
        {head + "jump space\n", "line 3: unknown word \"jump\""},
        {head + "press\n", "line 3: unknown key \"\""},
        {head + "press SPACE\n", "line 3: unknown key \"SPACE\""},
        {head + "focus-lost a\n", "line 3: focus-lost takes no key"},
        {head + "digest 12345\n", "line 3: the digest must be 16 hexadecimal digits"},
        {head + "digest 0123456789abcdeg\n", "line 3: the digest must be"},
        {head + "digest 0123456789abcdef\ntick 1\n", "line 4: nothing may follow the digest"},
        {head + "setting speed = 4\n\xff\n", "not a text file"},
    };
    for (const Case& c : cases) {
        const auto result = parse_recording(c.text);
        ASSERT_TRUE(std::holds_alternative<std::string>(result)) << c.text;
        // Only the start of each message is compared.
        EXPECT_TRUE(std::get<std::string>(result).starts_with(c.message))
            << std::get<std::string>(result);
    }
}

// A message quotes what it could not read as printable text, cut short: no
// escape sequence reaches the terminal, and a huge line is not echoed whole.
TEST(Recording, MessagesQuoteOnlyPrintableTextCutShort) {
    const std::string head = "zipfoot recording 1\nseed 1\n";
    // Terminal control sequences, an embedded NUL, a 5,000,000-byte line and a non-ASCII byte pair
    // must each be refused with a short message of printable ASCII only.
    const std::string escape = "\x1b]0;owned\x07\x1b[2J";
    const std::string with_nul = std::string("pr\0ess", 6);
    const std::string huge(5'000'000, 'q');
    for (const std::string& line : {escape + " space", with_nul + " space", "press " + escape,
                                    "press " + huge, huge, "press \xc2\x9b" + std::string("31m")}) {
        const auto result = parse_recording(head + line + "\n");
        ASSERT_TRUE(std::holds_alternative<std::string>(result));
        const std::string& message = std::get<std::string>(result);
        EXPECT_LE(message.size(), 120u) << message.substr(0, 200);
        for (const char c : message) {
            const auto byte = static_cast<unsigned char>(c);
            EXPECT_TRUE(byte >= 0x20 && byte < 0x7F) << "byte " << int(byte) << " in " << message;
        }
        // The prefix is the same whether the unreadable text is the line's first word or its key.
        EXPECT_TRUE(message.starts_with("line 3: unknown")) << message;
    }
    // Printable text is quoted as it is.
    const auto plain = parse_recording(head + "press caf\xc3\xa9\n");
    // Valid UTF-8 text is quoted unchanged even though it is outside ASCII.
    EXPECT_EQ(std::get<std::string>(plain), "line 3: unknown key \"caf\xc3\xa9\"");
    const auto long_word = parse_recording(head + std::string(100, 'w') + "\n");
    // A long quote keeps its first 40 characters and ends with "...".
    EXPECT_EQ(std::get<std::string>(long_word),
              "line 3: unknown word \"" + std::string(40, 'w') + "...\"");
}

TEST(Recording, FilesThatCannotBeReadNameThemselves) {
    const auto folder = testing::fresh_temp_folder("recordings");
    const auto bad = folder / "bad.txt";
    std::ofstream(bad) << "zipfoot recording 1\nseed 1\nhop\n";
    struct Case {
        std::filesystem::path path;
        std::string message;
    };
    // A missing file and a folder both report that they can't be read, and a parse error gets the
    // file name in front of the line message.
    const Case cases[] = {
        {folder / "missing.txt", "missing.txt: can't be read"},
        {folder, folder.filename().string() + ": can't be read"},
        {bad, "bad.txt: line 3: unknown word \"hop\""},
    };
    for (const Case& c : cases) {
        const auto result = read_recording(c.path);
        ASSERT_TRUE(std::holds_alternative<std::string>(result));
        EXPECT_NE(std::get<std::string>(result).find(c.message), std::string::npos)
            << std::get<std::string>(result);
    }
}

TEST(Replayer, EventsReachTheKeyboardBeforeTheirTick) {
    const Recording recording = sample();
    Replayer replayer(recording);
    KeyInput keys;
    ASSERT_TRUE(replayer.next_tick(keys));  // tick 1: nothing yet
    EXPECT_TRUE(keys.pressed.empty());
    // Enter's press, repeat and release all come before this tick, so it counts as pressed while
    // nothing stays held.
    ASSERT_TRUE(replayer.next_tick(keys));  // Enter down, repeated, up, then focus lost
    EXPECT_TRUE(keys.enter_pressed());
    EXPECT_TRUE(keys.held.empty());
    // clear_tick drops this tick's presses, so the next tick sees none.
    keys.clear_tick();
    ASSERT_TRUE(replayer.next_tick(keys));
    EXPECT_FALSE(keys.enter_pressed());
    // Returns false once no tick remains, but it still applies the trailing keypad Enter press.
    EXPECT_FALSE(replayer.next_tick(keys));  // keypad Enter after the last tick
    EXPECT_TRUE(keys.is_held(K::KeypadEnter));
    EXPECT_TRUE(replayer.finished());
}

// From the title into a game and a few steps of play, as the shell records it.
Recording short_game(std::uint64_t seed) {
    Recording recording;
    recording.seed = seed;
    const auto tap = [&](KeyCode key, int ticks) {
        recording.add_key(RecordedKind::Press, key);
        recording.add_key(RecordedKind::Release, key);
        // Each tap presses and releases its key before its ticks run.
        for (int i = 0; i < ticks; ++i) recording.add_tick();
    };
    tap(K::Enter, 3);
    tap(K::Digit1, 3);
    tap(K::Digit1, 3);
    tap(K::Enter, 200);
    // Right is never released, so it stays held for the last 60 ticks.
    recording.add_key(RecordedKind::Press, K::Right);
    for (int i = 0; i < 60; ++i) recording.add_tick();
    return recording;
}

TEST(Replayer, TheDigestFollowsTheSeedKeysAndScores) {
    const Recording base = short_game(99);
    const std::uint64_t digest = replay_digest(base);
    EXPECT_EQ(replay_digest(base), digest);
    // The digest is the same on every run and survives a format-and-parse round trip.
    EXPECT_EQ(replay_digest(parsed(format_recording(base))), digest);

    Recording other_seed = base;
    other_seed.seed = 100;
    Recording one_tick_less = base;
    // Takes one tick off the final run of 60.
    --one_tick_less.steps.back().ticks;
    Recording other_scores = base;
    other_scores.high_scores.entries.front().score += 1;
    for (const Recording* changed : {&other_seed, &one_tick_less, &other_scores}) {
        EXPECT_NE(replay_digest(*changed), digest);
    }
}

// Every way a replay can end gives a verdict a script can tell apart by the
// exit status.
TEST(ReplayVerdict, EveryEndSaysWhetherTheGameEndedAsRecorded) {
    Recording recording = short_game(3);
    // Digests are printed as 16 lowercase hex digits, so 0x42 shows as 0000000000000042. The exit
    // statuses are 0 for as recorded, 2 for another way, 3 for no digest and 4 for stopped. A game
    // that quits early is judged another way even when the digest matches, and a stopped replay
    // ignores the digest.
    recording.digest = 0x0123456789abcdefull;
    struct Case {
        const char* what;
        bool has_digest;
        std::uint64_t digest;
        ReplayEnding ending;
        ReplayVerdict verdict;
        int status;
        std::string message;
    };
    const Case cases[] = {
        {"the same digest at the quit", true, 0x0123456789abcdefull, ReplayEnding::GameQuit,
         ReplayVerdict::AsRecorded, 0,
         "replay: the game ended as recorded (digest 0123456789abcdef)"},
        {"the same digest at the recording's end", true, 0x0123456789abcdefull,
         ReplayEnding::RecordingDone, ReplayVerdict::AsRecorded, 0,
         "replay: the game ended as recorded (digest 0123456789abcdef)"},
        {"another digest", true, 0xfedcba9876543210ull, ReplayEnding::GameQuit,
         ReplayVerdict::AnotherWay, 2,
         "replay: the game went another way than recorded (digest fedcba9876543210, recorded "
         "0123456789abcdef)"},
        {"no digest at the quit", false, 0x42, ReplayEnding::GameQuit, ReplayVerdict::NoDigest, 3,
         "replay: the recording ends here, with no digest (digest 0000000000000042)"},
        {"no digest at the recording's end", false, 0x42, ReplayEnding::RecordingDone,
         ReplayVerdict::NoDigest, 3,
         "replay: the recording ends here, with no digest (digest 0000000000000042)"},
        {"the game quit early", true, 0x0123456789abcdefull, ReplayEnding::GameQuitEarly,
         ReplayVerdict::AnotherWay, 2,
         "replay: the game went another way than recorded: it quit before the recording's end"},
        {"the window closed during the replay", true, 0x42, ReplayEnding::Stopped,
         ReplayVerdict::Stopped, 4, "replay: stopped before the recording's end"},
    };
    for (const Case& c : cases) {
        Recording judged = recording;
        // Clearing the digest makes the recording carry none.
        if (!c.has_digest) judged.digest.reset();
        const ReplayEnd end = judge_replay(judged, c.digest, c.ending);
        EXPECT_EQ(end.verdict, c.verdict) << c.what;
        EXPECT_EQ(end.exit_status, c.status) << c.what;
        EXPECT_EQ(end.message, c.message) << c.what;
    }
}

TEST(Replayer, TheReplayedGameStartsFromTheRecordedSettingsAndWritesNothing) {
    Recording recording = short_game(5);
    recording.settings.speed = 7;
    // Takes its seed and settings from the recording and sets no data folder, so a game built from
    // it has no data folders to write to.
    const GameConfig config = replay_config(recording);
    EXPECT_EQ(config.seed, 5u);
    EXPECT_EQ(config.settings.speed, 7);
    EXPECT_FALSE(config.data_folder);
    Game game(replay_config(recording));
    EXPECT_TRUE(game.current_data_folders().empty());
}

}  // namespace
}  // namespace zipfoot
