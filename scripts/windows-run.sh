#!/usr/bin/env bash
# Runs a Windows program of the build under Wine: quiet, and headless unless
# SDL_VIDEODRIVER / SDL_AUDIODRIVER say otherwise. The Wine prefix is
# $WINEPREFIX, else one per user under /tmp; it is made on first use.
# Usage: scripts/windows-run.sh PROGRAM.exe [ARGUMENTS...]
set -euo pipefail

export WINEPREFIX="${WINEPREFIX:-/tmp/zipfoot-wine-$(id -u)}"
export WINEDEBUG="${WINEDEBUG:--all}"
# No Mono or Gecko installer prompts when the prefix is made, and no menu
# entries or file types written into the real home by Wine's menu builder.
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=;winemenubuilder.exe=d}"
export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-dummy}"
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"

if [ ! -f "$WINEPREFIX/system.reg" ]; then
    mkdir -p "$WINEPREFIX"
    # Two programs started at once (ctest -j2) must not both make the prefix.
    (
        flock 9
        if [ ! -f "$WINEPREFIX/system.reg" ]; then
            wineboot --init >/dev/null 2>&1
            wineserver --wait
        fi
    ) 9>"$WINEPREFIX.lock"
fi
# Nothing here reads the keyboard from a terminal; CI has no input at all.
exec wine "$@" </dev/null
