#!/usr/bin/env bash
# Installs the build into a prefix and into a DESTDIR, checks every file lands in its place
# and passes the desktop validators, then starts the installed game from an unrelated
# directory and listens for the landing sound it can only have found beside itself.
# Usage: test_install.sh BUILD_DIR
set -euo pipefail

build=$(cd "$1" && pwd)
id=io.github.beachrally.BeachRally
sounds=(shot zuru net drop win lose)

tmp=$(mktemp -d)
game_pid='' xvfb_pid=''
cleanup() {
  [[ -n $game_pid ]] && kill "$game_pid" 2>/dev/null
  [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$tmp"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$tmp/prefix" >/dev/null
DESTDIR="$tmp/dest" cmake --install "$build" --prefix /usr >/dev/null

# Both trees hold the same files at the same places, and the DESTDIR one nothing outside /usr.
[[ $(ls -A "$tmp/dest") == usr ]] || fail "DESTDIR install wrote outside /usr: $(ls -A "$tmp/dest")"
for root in "$tmp/prefix" "$tmp/dest/usr"; do
  [[ -x $root/bin/beachrally ]] || fail "$root/bin/beachrally missing or not executable"
  for s in "${sounds[@]}"; do
    cmp -s "$build/share/beachrally/$s.wav" "$root/share/beachrally/$s.wav" \
      || fail "$root/share/beachrally/$s.wav missing or different"
  done
  for f in "share/applications/$id.desktop" "share/metainfo/$id.metainfo.xml" \
           share/doc/beachrally/LICENSE; do
    [[ -f $root/$f ]] || fail "$root/$f missing"
  done
done
(cd "$tmp/prefix" && find . -type f | sort) > "$tmp/prefix.list"
(cd "$tmp/dest/usr" && find . -type f | sort) > "$tmp/dest.list"
diff "$tmp/prefix.list" "$tmp/dest.list" || fail "prefix and DESTDIR installs differ"

desktop-file-validate "$tmp/prefix/share/applications/$id.desktop" > "$tmp/check.log" 2>&1 \
  || { cat "$tmp/check.log" >&2; fail "desktop entry invalid"; }
appstreamcli validate --no-net "$tmp/prefix/share/metainfo/$id.metainfo.xml" > "$tmp/check.log" 2>&1 \
  || { cat "$tmp/check.log" >&2; fail "metainfo invalid"; }
grep -qx 'Exec=beachrally' "$tmp/prefix/share/applications/$id.desktop" || fail "Exec line"
# The game's own icon, at every size the desktop asks for, named by the entry and the metainfo.
for size in 16 24 32 48 64 128 256; do
  icon="$tmp/prefix/share/icons/hicolor/${size}x$size/apps/$id.png"
  [[ $(identify -format '%wx%h' "$icon" 2>/dev/null) == "${size}x$size" ]] || fail "$icon missing or not $size px"
done
grep -q '<svg' "$tmp/prefix/share/icons/hicolor/scalable/apps/$id.svg" || fail "scalable icon missing"
grep -qx "Icon=$id" "$tmp/prefix/share/applications/$id.desktop" || fail "the entry does not name the game's icon"
grep -q "<icon type=\"stock\">$id</icon>" "$tmp/prefix/share/metainfo/$id.metainfo.xml" \
  || fail "the metainfo does not name the game's icon"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" \
  "$tmp/prefix/share/metainfo/$id.metainfo.xml" || fail "launchable does not name the entry"

# --- the installed game, started from a directory with no sounds in it ---------------------
if [[ -z ${DISPLAY:-} ]]; then
  exec 3>"$tmp/display"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb_pid=$!
  exec 3>&-
  for _ in $(seq 100); do [[ -s $tmp/display ]] && break; sleep 0.1; done
  [[ -s $tmp/display ]] || fail "could not start Xvfb"
  DISPLAY=":$(cat "$tmp/display")"
  export DISPLAY
fi

mkdir "$tmp/elsewhere"
audio="$tmp/audio.raw"
(cd "$tmp/elsewhere" && exec env SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$audio" \
   "$tmp/prefix/bin/beachrally") > "$tmp/game.log" 2>&1 &
game_pid=$!

wid=$(timeout 20 xdotool search --sync --name '^Form1$' | head -n1) || fail "no game window"
xdotool windowfocus --sync "$wid"
xdotool key ctrl+z

# Without Space the first rally's ball falls at the left edge and lands after about five
# seconds: "drop.wav" is the first sound. Until then the disk device writes only silence.
heard=
for _ in $(seq 100); do
  if [[ -f $audio ]] && [[ $(tr -d '\000' < "$audio" | head -c 1 | wc -c) -gt 0 ]]; then
    heard=1; break
  fi
  kill -0 "$game_pid" 2>/dev/null || { cat "$tmp/game.log" >&2; fail "the game ended early"; }
  sleep 0.2
done
[[ -n $heard ]] || { cat "$tmp/game.log" >&2; fail "no sound within 20 s: the installed game found no drop.wav"; }

xdotool key ctrl+x
status=0
for _ in $(seq 50); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.2; done
kill -0 "$game_pid" 2>/dev/null && fail "the game did not end on Ctrl+X"
wait "$game_pid" || status=$?
game_pid=
[[ $status -eq 0 ]] || { cat "$tmp/game.log" >&2; fail "exit status $status"; }
echo "installed game played its sound from $(dirname "$tmp/prefix/share/beachrally/.")"
