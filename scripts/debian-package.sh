#!/usr/bin/env bash
# Builds the Debian package as a packager would (Debian's build flags, a
# build of its own in build-deb/), checks it with lintian, installs it with
# apt-get, starts the game from the desktop entry's command on a virtual
# display (plain, with a level file, with a missing file), quits it with Esc,
# removes the package and checks that nothing of it is left. The game runs
# as an unprivileged player with a home of its own under the temporary
# folder. Leaves build-deb/zipfoot_<version>_<arch>.deb. Not part of
# scripts/test.sh. Usage: scripts/debian-package.sh [--keep] (--keep leaves
# the package installed).
set -euo pipefail
cd "$(dirname "$0")/.."
root="$(pwd)"
keep=0
[ "${1:-}" = "--keep" ] && keep=1
scripts/deps.sh dpkg-dev lintian shared-mime-info xvfb xdotool xauth x11-utils x11-apps imagemagick

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
app_id=io.github.zipfoot.Zipfoot
mime_type=application/x-zipfoot-level
level_id=5a1e0c0d  # the id inside tests/app/roof-garden.zipfoot

if dpkg-query -W -f='${Status}' zipfoot 2>/dev/null | grep -q "install ok installed"; then
    echo "zipfoot is installed already: remove it first (apt-get remove zipfoot)"
    exit 1
fi

work="$(mktemp -d /tmp/zipfoot-deb.XXXXXX)"
chmod 755 "$work"
xvfb_pid=""
game_pid=""
installed=0
cleanup() {
    [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    if [ "$installed" -eq 1 ] && [ "$keep" -eq 0 ]; then
        $sudo apt-get remove -y -qq zipfoot >/dev/null 2>&1 || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT
failed=0
fail() {
    echo "FAIL: $*"
    failed=1
}

echo "== build with Debian's flags, in build-deb/"
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cxxflags="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
ldflags="$(dpkg-buildflags --get LDFLAGS)"
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
# Games live in /usr/games.
cmake -S . -B build-deb -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_INSTALL_PREFIX=/usr \
    -DCMAKE_INSTALL_BINDIR=games \
    -DZIPFOOT_TESTS=OFF -DZIPFOOT_BENCH=OFF "${launcher[@]}" \
    -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags" >/dev/null
cmake --build build-deb --target zipfoot zipfoot_icons zipfoot_docs
rm -f build-deb/zipfoot_*.deb
(cd build-deb && cpack -G DEB >/dev/null)
deb="$(ls build-deb/zipfoot_*.deb)"
echo "built $deb ($(du -k "$deb" | cut -f1) KiB)"
dpkg-deb --field "$deb"
dpkg-deb --contents "$deb" | awk '{print "  " $6}'

echo "== lintian"
lintian_status=0
lintian --info --display-level ">=pedantic" --fail-on error "$deb" || lintian_status=$?
[ "$lintian_status" -eq 0 ] || fail "lintian reports errors"

echo "== apt-get install"
# apt's own user must be able to read the file.
cp "$deb" "$work/"
chmod 644 "$work/$(basename "$deb")"
$sudo apt-get install -y -qq "$work/$(basename "$deb")" >"$work/apt-install.log" 2>&1 ||
    { cat "$work/apt-install.log"; echo "FAIL: apt-get install"; exit 1; }
installed=1
files="$(dpkg -L zipfoot)"
echo "installed $(echo "$files" | wc -l) paths; depends: $(dpkg-query -W -f='${Depends}' zipfoot)"
desktop=/usr/share/applications/$app_id.desktop
[ -f "$desktop" ] || fail "no desktop entry at $desktop"
# The desktop's caches, refreshed by the triggers of their packages.
grep -q "^\*\.zipfoot" /usr/share/mime/globs 2>/dev/null ||
    grep -q ":$mime_type:\*\.zipfoot" /usr/share/mime/globs2 ||
    fail "the MIME database does not know *.zipfoot"
if [ -f /usr/share/applications/mimeinfo.cache ]; then
    grep -q "^$mime_type=.*$app_id.desktop" /usr/share/applications/mimeinfo.cache ||
        fail "the desktop database does not open $mime_type with the game"
fi

# The player: nobody, when this runs as root, with a home of its own.
player=()
home="$work/home"
mkdir -p "$home/Documents" "$home/Downloads" "$home/Mail"
cp tests/app/roof-garden.zipfoot "$home/Mail/roof garden.zipfoot"
if [ "$(id -u)" -eq 0 ]; then
    chown -R nobody:nogroup "$home"
    player=(runuser -u nobody --)
fi
level_sum="$(sha256sum <"$home/Mail/roof garden.zipfoot")"

source scripts/virtual-display.sh
start_virtual_display 1280x1024

# The desktop entry's command, with %f given the file (or dropped).
exec_line="$(sed -n 's/^Exec=//p' "$desktop")"
echo "desktop entry: Exec=$exec_line"
start_game() {
    local file="$1"
    local -a command=()
    for word in $exec_line; do
        if [ "$word" = "%f" ]; then
            [ -n "$file" ] && command+=("$file")
        else
            command+=("$word")
        fi
    done
    echo "starting: ${command[*]}"
    # A desktop session's PATH, as Debian's /etc/profile gives a player.
    "${player[@]}" env -i HOME="$home" DISPLAY="$DISPLAY" \
        PATH=/usr/local/bin:/usr/bin:/bin:/usr/local/games:/usr/games \
        SDL_AUDIODRIVER=dummy "${command[@]}" >"$work/game.out" 2>&1 &
    game_pid=$!
    wait_for_window 150 0.2 || {
        cat "$work/game.out"
        fail "$why"
        return 1
    }
    sleep 2 # the first frames
    xdotool windowfocus --sync "$window" 2>/dev/null || true
}
keys() {
    for key in "$@"; do
        xdotool key "$key"
        sleep 0.7
    done
}
# Pictures of the screen to look at, in build-deb/.
shot() {
    if command -v convert-im6.q16 >/dev/null; then
        xwd -root -silent | convert-im6.q16 xwd:- "$root/build-deb/screen-$1.png" 2>/dev/null || true
    fi
}
game_ends_with_0() {
    if wait_for_quit 100 0.1; then
        echo "quit with status 0"
    else
        cat "$work/game.out"
        fail "$why"
    fi
}

echo "== the game from the menu: title, Esc"
if start_game ""; then
    shot title
    keys Escape
    game_ends_with_0
fi
data="$home/.local/share/Zipfoot"
[ -f "$data/settings.txt" ] && echo "settings kept in ~/.local/share/Zipfoot" ||
    fail "no settings.txt in $data"
ls -A /usr/games | grep -qE '^(settings|scores)\.txt$|^\.write_test' &&
    fail "the game wrote into /usr/games"

echo "== a level file: the import screen with it chosen; Enter shows it, Enter imports it"
if start_game "$home/Mail/roof garden.zipfoot"; then
    shot import
    waiting="$(ls "$home/Documents/Zipfoot-Custom-Levels/Import" 2>/dev/null || true)"
    [ "$waiting" = "roof garden.zipfoot" ] || fail "waiting in the import folder: '$waiting'"
    keys Return
    shot preview
    keys Return Escape Escape
    game_ends_with_0
fi
imported="$(grep -l "^id $level_id" "$home"/Documents/Zipfoot-Custom-Levels/*.zipfoot 2>/dev/null || true)"
[ -n "$imported" ] && echo "imported as $(basename "$imported")" || fail "the level was not imported"
[ -z "$(ls -A "$home/Documents/Zipfoot-Custom-Levels/Import")" ] ||
    fail "the import folder still holds $(ls -A "$home/Documents/Zipfoot-Custom-Levels/Import")"
[ "$(sha256sum <"$home/Mail/roof garden.zipfoot")" = "$level_sum" ] ||
    fail "the level file was changed"

echo "== a missing file: the import screen says so and the game stays up"
if start_game "$home/Mail/gone.zipfoot"; then
    sleep 1
    kill -0 "$game_pid" 2>/dev/null || fail "the game ended on a missing file"
    shot missing
    keys Escape Escape
    game_ends_with_0
fi

if [ "$keep" -eq 1 ]; then
    echo "== kept installed (--keep)"
    [ "$failed" -eq 0 ] && echo "debian package: all checks passed" && exit 0
    exit 1
fi

echo "== apt-get remove"
$sudo apt-get remove -y -qq zipfoot >"$work/apt-remove.log" 2>&1 ||
    { cat "$work/apt-remove.log"; fail "apt-get remove"; }
installed=0
state="$(dpkg-query -W -f='${db:Status-Abbrev}' zipfoot 2>/dev/null || true)"
[ -z "$state" ] || [ "${state:0:2}" = "un" ] || fail "dpkg still lists zipfoot as '$state'"
left=0
while IFS= read -r path; do
    # Folders that other packages share stay; the package's own go.
    if [ "$path" != /usr/share/doc/zipfoot ] && [ -d "$path" ] && [ ! -L "$path" ]; then
        continue
    fi
    [ -e "$path" ] || [ -L "$path" ] && { echo "left: $path"; left=1; }
done <<<"$files"
[ "$left" -eq 0 ] || fail "files of the package are left"
grep -qs "$mime_type" /usr/share/mime/globs2 && fail "the MIME database still knows $mime_type"
grep -qs "$app_id" /usr/share/applications/mimeinfo.cache &&
    fail "the desktop database still names the game"
[ "$failed" -eq 0 ] && echo "removed: none of its $(echo "$files" | wc -l) paths is left"

[ "$failed" -eq 0 ] || exit 1
echo "debian package: all checks passed"
