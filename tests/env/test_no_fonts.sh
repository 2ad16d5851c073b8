#!/usr/bin/env bash
# Fontconfig that knows no font at all: the game reads the Japanese face from where its
# package put it and draws every text as usual. Then one that knows only DejaVu (no
# Japanese glyphs): the game runs and warns once.
BEACHRALLY=$(realpath "$1")
source "$(dirname "$0")/env_lib.sh"
: "${BEACHRALLY_RENDER:?}"
start_x

fonts_conf() {
  cat >"$work/fonts.conf" <<CONF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  $1
  <cachedir>$work/fontcache</cachedir>
</fontconfig>
CONF
}

fonts_conf ""
if [[ -f /usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf ]]; then
  FONTCONFIG_FILE="$work/fonts.conf" start_game
  [[ -s "$work/stderr" ]] && fail "the game complained: $(cat "$work/stderr")"
  # The scores, the gauge and the separator as the headless render draws them with the
  # system's own fontconfig, which picks the same face.
  "$BEACHRALLY_RENDER" "$work/render.png"
  convert "$work/shot.png" -crop "933x595+0+$MENU_H" +repage "$work/client.png"
  diff=$(compare -metric AE "$work/client.png" "$work/render.png" null: 2>&1 || true)
  [[ "$diff" == 0 ]] || fail "the client area differs from the render in $diff pixels"
  # The menu bar's caption: dark glyph pixels in its first 80 px.
  convert "$work/shot.png" -crop "80x$MENU_H+0+0" +repage -threshold 50% "$work/bar.png"
  dark=$(convert "$work/bar.png" -format '%[fx:int(w*h*(1-mean))]' info:)
  ((dark > 20)) || fail "the menu bar shows no caption ($dark dark pixels)"
  key ctrl+x
  wait_exit
  [[ $exit_status -eq 0 ]] || fail "empty fontconfig: exit status $exit_status, expected 0"
  echo "ok, empty fontconfig: text drawn from the IPA Gothic file"
else
  run_and_quit SDL_AUDIODRIVER=dummy FONTCONFIG_FILE="$work/fonts.conf"
  [[ $exit_status -eq 0 ]] || fail "no fonts: exit status $exit_status, expected 0"
  expect_one_line '^beachrally: fontconfig offers no usable font and .* is missing'
  echo "ok, no fonts: $(cat "$work/stderr")"
fi

dejavu=/usr/share/fonts/truetype/dejavu
if [[ -d $dejavu ]]; then
  fonts_conf "<dir>$dejavu</dir>"
  run_and_quit SDL_AUDIODRIVER=dummy FONTCONFIG_FILE="$work/fonts.conf"
  [[ $exit_status -eq 0 ]] || fail "only DejaVu: exit status $exit_status, expected 0"
  expect_one_line '^beachrally: no font with Japanese glyphs'
  echo "ok, only DejaVu: $(cat "$work/stderr")"
else
  echo "DejaVu fonts not installed: the Japanese-less case was not tried"
fi
