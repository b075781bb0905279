#!/usr/bin/env bash
# Builds the Windows downloads (the zip and the installer) and proves the
# installer under Wine, in a fresh prefix on a virtual display:
#   1. a silent install puts zipfoot.exe into Program Files\Zipfoot with a
#      Start-menu shortcut, an Apps & features entry and the .zipfoot
#      association;
#   2. with the install folder made unwritable (immutable for root, read-only
#      otherwise; Wine lets anyone write into Program Files, Windows does
#      not), the game started from the Start-menu shortcut's target opens on
#      the title, quits with Esc and status 0, and keeps its settings in
#      %APPDATA%\Zipfoot;
#   3. a .zipfoot file opened through the association starts the game on
#      the import screen with that level chosen; Enter, Enter imports it;
#      nothing is written into the install folder;
#   4. a newer version installs over it in place;
#   5. the uninstaller removes the program, the shortcut, the entry and the
#      association, and leaves the player's settings and levels.
# Not part of scripts/test.sh. Takes a few minutes, most of it Wine starting.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$(pwd)"
began=$SECONDS
scripts/deps.sh g++-mingw-w64-x86-64-posix wine wine64 googletest dpkg-dev bzip2 xz-utils \
    nsis xvfb xdotool xauth x11-apps imagemagick e2fsprogs binutils
scripts/windows-deps.sh

echo "== build: the zip and the installer"
cmake --preset windows >/dev/null
cmake --build --preset windows --target zipfoot package installer >/dev/null
version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build-windows/CMakeCache.txt)"
zip="build-windows/Zipfoot-$version-win64.zip"
setup="build-windows/Zipfoot-$version-win64-setup.exe"
ls -l "$zip" "$setup" | awk '{print "  " $5 " bytes  " $9}'
grep -aq 'level="asInvoker"' build-windows/zipfoot.exe || { echo "FAIL: no asInvoker manifest in zipfoot.exe"; exit 1; }
echo "zipfoot.exe carries a manifest with asInvoker"

work="$(mktemp -d /tmp/zipfoot-installer.XXXXXX)"
# A newer version of the same game, for the upgrade in place.
IFS=. read -r major minor patch <<<"$version"
next="$major.$minor.$((patch + 1))"
makensis -V1 -DZIPFOOT_VERSION="$next" -DOUTFILE="$work/Zipfoot-$next-win64-setup.exe" \
    build-windows/installer/zipfoot.nsi

# Wine's home and prefix are fresh and inside the work folder: the player's
# Documents and AppData are folders of the prefix. Wine writes no menu
# entries or file types into the desktop of this machine.
export HOME="$work/home"
export WINEPREFIX="$work/wine"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
export SDL_AUDIODRIVER=dummy
mkdir -p "$HOME"
xvfb_pid=""
game_pid=""
locked=""
cleanup() {
    [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
    [ -n "$locked" ] && unlock_folder "$locked"
    wineserver -k >/dev/null 2>&1 || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
failed=0
fail() {
    echo "FAIL: $*"
    failed=1
}

# Makes the folder unwritable for Windows programs: root passes over
# permissions, but not over the immutable attribute.
lock_folder() {
    if [ "$(id -u)" -eq 0 ]; then chattr +i "$1"; else chmod a-w "$1"; fi
    locked="$1"
}
unlock_folder() {
    if [ "$(id -u)" -eq 0 ]; then chattr -i "$1"; else chmod u+w "$1"; fi
    locked=""
}

source scripts/virtual-display.sh
start_virtual_display 1280x1024

echo "== a fresh Wine prefix"
wineboot --init >/dev/null 2>&1
wineserver --wait
win() { wine "$@" 2>/dev/null | tr -d '\r'; }
unix_of() { winepath -u "$1" 2>/dev/null; }
program_files="$(unix_of 'C:\Program Files')/Zipfoot"
appdata="$(unix_of "$(win cmd /c 'echo %APPDATA%')")"
documents="$(unix_of "$(win cmd /c 'echo %USERPROFILE%')")/Documents"
start_menu="$(unix_of 'C:\ProgramData\Microsoft\Windows\Start Menu\Programs')"
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Zipfoot'
echo "Program Files: $program_files"
echo "APPDATA:       $appdata"

reg_value() { win reg query "$1" /v "$2" /reg:64 | sed -n "s/^ *$2 *REG_[A-Z_]* *//p"; }
reg_default() { win reg query "$1" /ve /reg:64 | sed -n 's/^ *(Default) *REG_[A-Z_]* *//p'; }
reg_exists() { wine reg query "$1" /reg:64 >/dev/null 2>&1; }

# Runs a command under Wine that opens the game's window; waits for the
# window and gives it the keyboard. The command's process is $game_pid.
open_window() {
    "$@" >"$work/game.out" 2>&1 &
    game_pid=$!
    wait_for_window 300 0.2 || {
        fail "$why"
        return 1
    }
    sleep 3 # the first frames
    xdotool windowfocus --sync "$window" 2>/dev/null || true
}
keys() {
    for key in "$@"; do
        xdotool key "$key"
        sleep 1
    done
}
shot() {
    xwd -root -silent | convert-im6.q16 xwd:- "$root/build-windows/installer-$1.png" 2>/dev/null || true
}
ends_with_0() {
    if wait_for_quit 150 0.2; then
        echo "quit with status 0"
    else
        fail "$why"
    fi
}

echo "== 1. silent install of $version"
wine "$setup" /S
wineserver --wait
for file in zipfoot.exe README.txt Uninstall.exe; do
    [ -f "$program_files/$file" ] || fail "not installed: Program Files\\Zipfoot\\$file"
done
ls "$program_files" | sed 's/^/  Program Files\\Zipfoot\\/'
shortcut="$start_menu/Zipfoot.lnk"
game_path='C:\\Program Files\\Zipfoot\\zipfoot.exe$'
if [ -f "$shortcut" ]; then
    # The target (in the link's ANSI part) and the icon (in its UTF-16 strings).
    echo "Start menu: Zipfoot.lnk, target $(strings -a "$shortcut" | grep -m1 "$game_path"), icon $(strings -a -el "$shortcut" | grep -m1 -o "$game_path")"
    strings -a "$shortcut" | grep -q "$game_path" ||
        fail "the shortcut does not point at the installed game"
    strings -a -el "$shortcut" | grep -q "$game_path" ||
        fail "the shortcut does not take its icon from the game"
else
    fail "no Start-menu shortcut"
fi
echo "Apps & features:"
for value in DisplayName DisplayVersion Publisher DisplayIcon UninstallString InstallLocation; do
    echo "  $value = $(reg_value "$uninstall_key" "$value")"
done
[ "$(reg_value "$uninstall_key" DisplayName)" = "Zipfoot" ] || fail "no Apps & features entry"
[ "$(reg_value "$uninstall_key" DisplayVersion)" = "$version" ] || fail "the entry's version is not $version"
[ -n "$(reg_value "$uninstall_key" Publisher)" ] || fail "the entry names no publisher"
echo "association: .zipfoot = $(reg_default 'HKCR\.zipfoot'); open = $(reg_default 'HKCR\Zipfoot.Level\shell\open\command'); icon = $(reg_default 'HKCR\Zipfoot.Level\DefaultIcon')"
[ "$(reg_default 'HKCR\.zipfoot')" = "Zipfoot.Level" ] || fail ".zipfoot is not the game's"
[ "$(reg_default 'HKCR\Zipfoot.Level\shell\open\command')" = '"C:\Program Files\Zipfoot\zipfoot.exe" "%1"' ] ||
    fail "level files do not open zipfoot.exe \"%1\""

echo "== 2. the game from the Start menu, its install folder unwritable"
lock_folder "$program_files"
# cmd's status says nothing here: the file itself tells.
refusal="$(wine cmd /c 'echo x> "C:\Program Files\Zipfoot\probe.txt"' 2>&1 | tr -d '\r' || true)"
if [ -e "$program_files/probe.txt" ]; then
    fail "a Windows program can still write into Program Files\\Zipfoot"
else
    echo "Program Files\\Zipfoot refuses new files: cmd's echo into it says \"$refusal\""
fi
# The shortcut's target, run as Explorer runs it (Wine's start does not
# wait for a program started through a link, so its status would be lost).
target="$(strings -a "$shortcut" | grep -m1 "$game_path" || true)"
echo "starting the shortcut's target: $target"
if [ -n "$target" ] && open_window wine "$target"; then
    shot title
    keys Escape
    ends_with_0
fi
[ -f "$appdata/Zipfoot/settings.txt" ] && echo "settings kept in %APPDATA%\\Zipfoot" ||
    fail "no settings.txt in %APPDATA%\\Zipfoot"
ls -A "$program_files" | grep -qvE '^(zipfoot\.exe|README\.txt|Uninstall\.exe)$' &&
    fail "the game left files in Program Files: $(ls -A "$program_files")"

echo "== 3. a level file opened through the association (the folder still unwritable)"
level_folder="$(unix_of 'C:\Levels')"
mkdir -p "$level_folder"
cp tests/app/roof-garden.zipfoot "$level_folder/roof garden.zipfoot"
level_sum="$(sha256sum <"$level_folder/roof garden.zipfoot")"
if open_window wine start /wait 'C:\Levels\roof garden.zipfoot'; then
    shot import
    waiting="$(ls "$documents/Zipfoot-Custom-Levels/Import" 2>/dev/null || true)"
    [ "$waiting" = "roof garden.zipfoot" ] && echo "on offer in the import folder: $waiting" ||
        fail "waiting in the import folder: '$waiting'"
    keys Return
    shot preview
    keys Return Escape Escape
    ends_with_0
fi
imported="$(grep -l '^id 5a1e0c0d' "$documents"/Zipfoot-Custom-Levels/*.zipfoot 2>/dev/null || true)"
[ -n "$imported" ] && echo "imported as Documents\\Zipfoot-Custom-Levels\\$(basename "$imported")" ||
    fail "the level was not imported"
[ "$(sha256sum <"$level_folder/roof garden.zipfoot")" = "$level_sum" ] || fail "the level file was changed"
ls -A "$program_files" | grep -qvE '^(zipfoot\.exe|README\.txt|Uninstall\.exe)$' &&
    fail "the game left files in Program Files: $(ls -A "$program_files")"
unlock_folder "$program_files"
player_data="$(cd "$appdata/Zipfoot" && sha256sum settings.txt) $(cd "$documents" && find Zipfoot-Custom-Levels -type f | sort | xargs sha256sum)"

echo "== 4. upgrade in place to $next"
wine "$work/Zipfoot-$next-win64-setup.exe" /S
wineserver --wait
[ "$(reg_value "$uninstall_key" DisplayVersion)" = "$next" ] || fail "the entry's version is not $next"
[ "$(reg_value "$uninstall_key" InstallLocation)" = 'C:\Program Files\Zipfoot' ] || fail "installed elsewhere"
entries="$(win reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall' /s /reg:64 | grep -c 'DisplayName *REG_SZ *Zipfoot$' || true)"
[ "$entries" = "1" ] || fail "$entries Apps & features entries for Zipfoot"
[ -f "$program_files/zipfoot.exe" ] && [ -f "$shortcut" ] || fail "the upgrade lost the game or its shortcut"
[ "$(cd "$appdata/Zipfoot" && sha256sum settings.txt) $(cd "$documents" && find Zipfoot-Custom-Levels -type f | sort | xargs sha256sum)" = "$player_data" ] ||
    fail "the upgrade changed the player's files"
echo "one entry, version $(reg_value "$uninstall_key" DisplayVersion), in $(reg_value "$uninstall_key" InstallLocation)"

echo "== 5. uninstall"
wine 'C:\Program Files\Zipfoot\Uninstall.exe' /S
wineserver --wait
[ -e "$program_files" ] && fail "left: Program Files\\Zipfoot ($(ls -A "$program_files"))"
[ -e "$shortcut" ] && fail "left: the Start-menu shortcut"
reg_exists "$uninstall_key" && fail "left: the Apps & features entry"
reg_exists 'HKCR\Zipfoot.Level' && fail "left: the Zipfoot.Level file type"
reg_exists 'HKCR\.zipfoot' && fail "left: the .zipfoot extension"
echo "left of the player's:"
(cd "$appdata" && find Zipfoot -type f | sed 's|/|\\|g; s/^/  %APPDATA%\\/')
(cd "$documents" && find Zipfoot-Custom-Levels -type f | sed 's|/|\\|g; s/^/  Documents\\/')
[ -f "$appdata/Zipfoot/settings.txt" ] || fail "the uninstaller took the settings"
[ -n "$(ls "$documents"/Zipfoot-Custom-Levels/*.zipfoot 2>/dev/null)" ] || fail "the uninstaller took the levels"

echo "took $((SECONDS - began)) s"
[ "$failed" -eq 0 ] || exit 1
echo "windows installer: all checks passed"
