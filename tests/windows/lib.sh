# Shared by the Windows tests: a private X server, a fresh Wine prefix made for the test
# file (and shared by its cases), the Windows build's programs in it, and reading the
# window's pixels back from screenshots.
set -euo pipefail

: "${WIN_BUILD:?the Windows build folder (build-win)}"
: "${LINUX_BIN:?the bin folder of the Linux build, with beachrally-sim and beachrally-render}"
WIN_BIN="$WIN_BUILD/bin"
work=$(mktemp -d)
xvfb_pid=""
game_pid=""

cleanup() {
  [[ -n "$game_pid" ]] && kill "$game_pid" 2>/dev/null || true
  # Only this test's Wine: the server of its own prefix, and whatever still runs in it.
  [[ -n "${WINEPREFIX:-}" ]] && wineserver -k 2>/dev/null || true
  [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

fail_tag=win-
source "$(dirname "${BASH_SOURCE[0]}")/../support/x_server.sh"

# A fresh prefix, set up as a player's Windows would be for what the tests look at:
#  - the menu's face linked to IPAGothic, as a Japanese Windows links its UI face to its
#    Japanese one (Wine's own faces have no Japanese glyphs);
#  - windows not handed to a window manager: there is none, and Wine would wait 2 s for
#    one at every close;
#  - no USB and gamepad helper (it polls, costing 3 % of a core), no desktop menu entries;
#  - an ALSA default device that plays into nothing, so the game has an audio device.
make_prefix() {
  export WINEPREFIX="$work/prefix" WINEDEBUG=-all HOME="$work/home"
  export WINEDLLOVERRIDES="winebus.sys,wineusb.sys,winemenubuilder.exe=d${1:+;$1}"
  mkdir -p "$HOME"
  printf 'pcm.!default { type null }\nctl.!default { type hw card 0 }\n' >"$HOME/.asoundrc"
  wineboot -i >/dev/null 2>&1 || fail "wineboot could not make a prefix"
  cat >"$work/setup.reg" <<'REG'
Windows Registry Editor Version 5.00

[HKEY_CURRENT_USER\Software\Wine\X11 Driver]
"Managed"="N"

[HKEY_LOCAL_MACHINE\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink]
"Tahoma"=hex(7):69,70,61,67,2e,74,74,66,2c,49,50,41,47,6f,74,68,69,63,00,00
REG
  wine regedit /S "$work/setup.reg" >/dev/null 2>&1 || fail "regedit refused the settings"
  wineserver -w
}

# Starts a Windows program ($1, a Windows or Unix path) in the working directory $work/cwd
# with the rest as its arguments; sets game_pid, wid and the client area's place (cx, cy).
# The window is at zoom 1 unless BEACHRALLY_ZOOM says otherwise.
start_game() {
  mkdir -p "$work/cwd"
  local exe=$1
  shift
  (cd "$work/cwd" && exec env BEACHRALLY_ZOOM="${BEACHRALLY_ZOOM-1}" wine "$exe" "$@" 2>"$work/stderr") &
  game_pid=$!
  wid=$(timeout 20 xdotool search --sync --onlyvisible --name '^Form1$' | head -n 1) \
    || fail "no window titled Form1 appeared"
  # Wine draws the frame itself: the client area is at the bottom, between equal borders.
  local geometry
  geometry=$(xwininfo -id "$wid")
  local w h
  w=$(awk '/Width:/ {print $2}' <<<"$geometry")
  h=$(awk '/Height:/ {print $2}' <<<"$geometry")
  zoom=${BEACHRALLY_ZOOM-1}
  cx=$(((w - 933 * zoom) / 2))
  cy=$((h - 595 * zoom - cx))
  # The first frame is up when the sky shows at the client's top-left corner.
  for _ in $(seq 100); do
    shot
    if [[ "$(px 2 2)" == "80FFFF" ]]; then
      # Keys go to the focused window: this one, whichever window had the focus before.
      xdotool windowfocus --sync "$wid" 2>/dev/null || true
      return 0
    fi
    sleep 0.05
  done
  fail "the beach never appeared"
}

shot() { import -window "$wid" "$work/shot.png" 2>/dev/null || true; }

# Colour of client pixel X Y in the last screenshot, as RRGGBB.
px() { convert "$work/shot.png" -format "%[hex:p{$((cx + $1)),$((cy + $2))}]" info: 2>/dev/null; }

# The client area of the last screenshot (at zoom 1) into $1.
client_of_shot() { convert "$work/shot.png" -crop "933x595+$cx+$cy" +repage "$1"; }

# The label boxes, widened by 8 px: the window draws captions in a Windows face, the
# renderer in FreeType's, so their pixels are compared apart.
LABEL_BOXES=("656,30 734,71" "460,30 492,79" "542,30 584,71" "371,30 411,72" "424,108 521,159" "295,148 651,200")

# Draws black over every label box of image $1.
mask_labels() {
  local args=() box
  for box in "${LABEL_BOXES[@]}"; do args+=(-draw "rectangle $box"); done
  convert "$1" -fill black "${args[@]}" "$1"
}

# Pixels that differ between two images of one size.
differing() { compare -metric AE "$1" "$2" null: 2>&1 || true; }

# Keys through XTEST to the focused window, as a keyboard types them: Wine takes no keys
# sent to a window as synthetic events.
key() { xdotool key --delay 40 "$@"; }
# A key that ends the game: the window may be gone before its release is sent.
last_key() { xdotool key --delay 40 "$@" 2>/dev/null || true; }

# Waits up to $1 seconds for the game to end; sets exit_status.
wait_exit() {
  local limit=$((${1:-5} * 20))
  for _ in $(seq "$limit"); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.05; done
  kill -0 "$game_pid" 2>/dev/null && fail "the game did not end"
  exit_status=0
  wait "$game_pid" || exit_status=$?
  game_pid=""
}

# Everything but the figures' rows: where the ball can be seen moving.
play_area() { convert "$work/shot.png" -crop "933x447+$cx+$cy" +repage -format '%#' info:; }

# Whether the first menu title in the last screenshot is drawn in real glyphs: split into
# its characters at blank columns, at least three of them, not all alike. A face without
# the glyphs draws every character as the same box.
menu_has_glyphs() {
  convert "$work/shot.png" -crop "300x16+$cx+$((cy - 18))" +repage -colorspace gray -threshold 50% \
    -compress none pbm:- | tr -s ' \n' ' ' | awk '{
      w = $2; h = $3
      for (y = 0; y < h; ++y) for (x = 0; x < w; ++x) col[x] = col[x] $(4 + y * w + x)
      blank = ""; for (y = 0; y < h; ++y) blank = blank "0"
      n = 0; gap = 0; glyph = ""
      for (x = 0; x < w; ++x) {
        if (col[x] == blank) {
          if (glyph != "") { shapes[n++] = glyph; glyph = "" }
          if (n > 0 && ++gap >= 8) break
        } else { gap = 0; glyph = glyph col[x] "|" }
      }
      if (glyph != "") shapes[n++] = glyph
      distinct = 0
      for (i = 0; i < n; ++i) { if (!(shapes[i] in seen)) distinct++; seen[shapes[i]] = 1 }
      print n, distinct
      exit !(n >= 3 && distinct >= 3)
    }'
}

# The client area of screenshot $1 equals, outside the captions, the headless render of the
# first $2 lines of the recording $3.
renders_as() {
  head -n "$2" "$3" >"$work/upto.sim"
  "$LINUX_BIN/beachrally-render" "$work/upto.png" "$work/upto.sim" || fail "beachrally-render refused the recording"
  convert "$1" -crop "933x595+$cx+$cy" +repage "$work/client.png"
  mask_labels "$work/client.png"
  mask_labels "$work/upto.png"
  [[ "$(differing "$work/client.png" "$work/upto.png")" == 0 ]]
}

# The recording $1 of a session that just ended, replayed by the Linux driver: its end state
# exactly the one the game wrote, and one of the screenshots final-*.png the render of the
# whole recording or of the recording up to one of its last 40 passes (the window shows a
# pass's state until the next pass).
check_recording() {
  local rec=$1
  check_end_state "$rec" "$LINUX_BIN/beachrally-sim"
  local n s
  for n in "$(wc -l <"$rec")" $(grep -n '^anim' "$rec" | cut -d: -f1 | tail -n 40 | tac); do
    for s in "$work"/final-*.png; do
      renders_as "$s" "$n" "$rec" && return 0
    done
  done
  cp "$rec" "${TMPDIR:-/tmp}/beachrally-fail-win-$(basename "$0" .sh).sim"
  fail "the last screenshot is not the headless render of any of the last passes recorded"
}

last_shots() {
  shot && cp "$work/shot.png" "$work/final-1.png"
  sleep 0.05
  shot && cp "$work/shot.png" "$work/final-2.png"
}
