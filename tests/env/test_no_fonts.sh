#!/usr/bin/env bash
# Fontconfig that knows no font at all, then one that knows only DejaVu (no Japanese
# glyphs): either way the game runs and warns once.
BEACHRALLY=$(realpath "$1")
source "$(dirname "$0")/env_lib.sh"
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
run_and_quit SDL_AUDIODRIVER=dummy FONTCONFIG_FILE="$work/fonts.conf"
[[ $exit_status -eq 0 ]] || fail "no fonts: exit status $exit_status, expected 0"
expect_one_line '^beachrally: no usable font'
echo "ok, no fonts: $(cat "$work/stderr")"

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
