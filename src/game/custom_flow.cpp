// The custom levels in the game flow: the custom list and import screens,
// one custom level played from the list, the levels a climb may use, and
// marking a level beaten.
#include <variant>

#include "custom/level_handoff.h"
#include "custom/level_rules.h"
#include "custom/level_store.h"
#include "game/game.h"

namespace zipfoot {

// Gathers the places, random state and settings that the custom screens work with; it is built
// anew before each call into those screens.
CustomContext Game::custom_context() {
    return {places, rng_state, settings};
}

// Rebuilds the list from scratch each time, keeping a level only when its playable_rule check with
// true comes back false or empty.
void Game::refresh_custom_levels() {
    custom_levels.clear();
    // A look only: the folders are kept once a custom screen needs them.
    for (const LevelFile& level : load_levels(places.peek())) {
        if (!playable_rule(level, true)) custom_levels.push_back(make_playable_level(level));
    }
}

void Game::go_to_climb_select() {
    // Refreshed on every visit, so that levels imported or saved since the last visit are offered.
    refresh_custom_levels();
    go_to(Screen::ClimbSelect);
}

void Game::open_custom_list(bool build_mode) {
    CustomContext context = custom_context();
    // Any previous list is replaced. The build_mode flag decides where leaving the list goes: the
    // title in build mode, otherwise climb select.
    custom_list = zipfoot::open_custom_list(context, build_mode);
    go_to(Screen::CustomList);
}

void Game::update_custom_list(const KeyInput& keys) {
    // With no list open, the screen falls back to the title.
    if (!custom_list) {
        go_to(Screen::Title);
        return;
    }
    CustomContext context = custom_context();
    ListOutcome outcome = zipfoot::update_custom_list(*custom_list, keys, context);
    if (std::holds_alternative<list_outcome::Leave>(outcome)) {
        // The mode is read before reset, which destroys the list.
        const bool build_mode = custom_list->build_mode;
        custom_list.reset();
        if (build_mode) {
            go_to(Screen::Title);
        } else {
            // Back from a custom game the list is the custom one: the climbs
            // offered are the towers'.
            reset_level_list();
            go_to_climb_select();
        }
    } else if (auto* play = std::get_if<list_outcome::Play>(&outcome)) {
        play_custom_level(play->level);
    } else if (auto* edit = std::get_if<list_outcome::Edit>(&outcome)) {
        open_builder(edit->level);
    }
}

// The music stops and the import screen is shown first, so any message it holds is on screen.
// hand_over_level_file yields either a message to show or the path to choose from.
void Game::open_level_file(const std::filesystem::path& file) {
    music.stop_tune();
    import_screen = open_import_screen(places);
    go_to(Screen::Import);
    LevelFolders* folders = places.folders();
    // Without folders the screen already says why.
    if (folders == nullptr || !import_screen->message.empty()) return;
    auto offered = hand_over_level_file(file, *folders);
    if (const std::string* message = std::get_if<std::string>(&offered)) {
        import_screen->message = *message;
        return;
    }
    choose_import_file(*import_screen, folders, std::get<std::filesystem::path>(offered));
}

void Game::update_import(const KeyInput& keys) {
    if (!import_screen) {
        go_to(Screen::Title);
        return;
    }
    CustomContext context = custom_context();
    // A false result closes the import screen and returns to the title.
    if (!update_import_screen(*import_screen, keys, context)) {
        import_screen.reset();
        go_to(Screen::Title);
    }
}

void Game::play_custom_level(const LevelFile& level) {
    // The chosen level is only recorded here; play begins from the players screen.
    chosen_level = level;
    go_to(Screen::Players);
}

void Game::mark_beaten(const LevelFile& level) {
    // A win during a builder test goes back to the builder and stores nothing.
    if (session.builder_test()) {
        if (builder) {
            CustomContext context = custom_context();
            builder_test_won(*builder, context);
        }
        return;
    }
    // The session's one-level copy is marked when its id matches, whether or not the stored file
    // needs writing.
    if (session::OneLevel* one = session.one_level(); one && one->level.id == level.id)
        one->level.beaten = true;
    // An already beaten level is not written again; otherwise a marked copy is saved.
    if (level.beaten) return;
    LevelFile beaten = level;
    beaten.beaten = true;
    // Nothing is shown when it can't be stored: the level is simply not marked.
    if (LevelFolders* folders = places.folders()) save_level(*folders, beaten);
}

void Game::return_from_custom_game() {
    // Read before session.list is reset, because builder_test() depends on the session.
    const bool to_builder = session.builder_test() && builder;
    session.list = session::CustomLevels{};
    if (to_builder) {
        go_to(Screen::Builder);
        return;
    }
    // The custom levels become the level list again, and the list is reloaded so that new beaten
    // marks show.
    levels = custom_levels;
    stages = zipfoot::stages(levels);
    if (!custom_list) {
        go_to(Screen::Title);
        return;
    }
    CustomContext context = custom_context();
    reload_custom_list(*custom_list, context);
    go_to(Screen::CustomList);
}

void Game::open_builder(const LevelFile& level) {
    builder = zipfoot::open_builder(level);
    go_to(Screen::Builder);
}

void Game::update_builder(const KeyInput& keys) {
    if (!builder) {
        go_to(Screen::Title);
        return;
    }
    CustomContext context = custom_context();
    const BuilderOutcome outcome = zipfoot::update_builder(*builder, keys, context);
    if (outcome.remember_author) {
        settings.author = *outcome.remember_author;
        save_settings();
    }
    if (std::holds_alternative<builder_outcome::Leave>(outcome.action)) {
        leave_builder();
    } else if (const auto* test = std::get_if<builder_outcome::TestPlay>(&outcome.action)) {
        test_in_builder(test->level);
    }
}

void Game::leave_builder() {
    // The id is taken before reset so that the same level can be selected again in the reloaded
    // list.
    const std::string id = builder ? builder->level.id : std::string();
    builder.reset();
    CustomContext context = custom_context();
    // A builder opened without a list returns to a build-mode list.
    if (!custom_list) custom_list = zipfoot::open_custom_list(context, true);
    reload_custom_list(*custom_list, context);
    custom_list->menu = list_menu::List{};
    select_level(*custom_list, id);
    const LevelFile* now = custom_list->level_at_cursor();
    // The level built, when it was saved: its menu opens on EDIT.
    if (now != nullptr && now->id == id) custom_list->menu = list_menu::Actions{1};
    go_to(Screen::CustomList);
}

void Game::test_in_builder(const LevelFile& level) {
    // The whole game runs on this single level, so a test play exercises just the level being
    // built.
    session = Session{Climb::Custom, session::OneLevel{level, true}};
    levels = {make_playable_level(level)};
    stages = zipfoot::stages(levels);
    start_game(1);
}

}  // namespace zipfoot
