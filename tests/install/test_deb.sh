#!/usr/bin/env bash
# Builds the Debian package from the build tree into a scratch directory and checks its
# control fields, its dependencies and that it carries every installed file under /usr.
# Usage: test_deb.sh BUILD_DIR
set -euo pipefail

build=$(cd "$1" && pwd)
id=io.github.beachrally.BeachRally
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cpack -G DEB -B "$tmp" --config "$build/CPackConfig.cmake" > "$tmp/cpack.log" 2>&1 \
  || { cat "$tmp/cpack.log" >&2; fail "cpack -G DEB"; }
debs=("$tmp"/beachrally_*.deb)
[[ ${#debs[@]} -eq 1 && -f ${debs[0]} ]] || fail "expected one beachrally_*.deb, got: ${debs[*]}"
deb=${debs[0]}
[[ $(basename "$deb") == "beachrally_1.0.0_$(dpkg --print-architecture).deb" ]] \
  || fail "unexpected file name $(basename "$deb")"

dpkg-deb -I "$deb" > "$tmp/info"
field() { dpkg-deb -f "$deb" "$1"; }
while read -r name want; do
  [[ $(field "$name") == "$want" ]] || fail "$name is '$(field "$name")', want '$want'"
done <<'FIELDS'
Package beachrally
Version 1.0.0
Section games
FIELDS
[[ -n $(field Maintainer) && -n $(field Description) ]] || fail "no Maintainer or Description"

# Dependencies are "name" or "name (>= version)", comma separated.
depends=$(field Depends | tr ',' '\n' | sed -E 's/^ +//; s/ .*//')
for lib in libsdl2-2.0-0 libfreetype6 libfontconfig1 fonts-ipafont-gothic; do
  grep -qx "$lib" <<< "$depends" || { cat "$tmp/info" >&2; fail "Depends lacks $lib"; }
done
# Sounds play through SDL2's own audio and the image loader's ICO part is built in: no
# mixer, and no shared image, text or C++ runtime library with the decoders they pull in.
for lib in libsdl2-image-2.0-0 libsdl2-ttf-2.0-0 libstdc++6; do
  grep -qx "$lib" <<< "$depends" && { cat "$tmp/info" >&2; fail "Depends has $lib"; }
done
grep -i mixer <<< "$depends" && { cat "$tmp/info" >&2; fail "Depends has a mixer"; }

# Every file lives under /usr; the expected ones are all there.
dpkg-deb -c "$deb" > "$tmp/contents"
awk '$1 !~ /^d/ {print $NF}' "$tmp/contents" | sort > "$tmp/files"
grep -v '^\./usr/' "$tmp/files" && fail "files outside /usr"
for f in bin/beachrally share/beachrally/{shot,zuru,net,drop,win,lose}.wav \
         "share/applications/$id.desktop" "share/metainfo/$id.metainfo.xml" \
         share/doc/beachrally/LICENSE; do
  grep -qx "\./usr/$f" "$tmp/files" || { cat "$tmp/files" >&2; fail "package lacks /usr/$f"; }
done
grep -q '^-rwxr-xr-x .* \./usr/bin/beachrally$' "$tmp/contents" || fail "binary not executable"
# No mixer's file comes back in the package, and the game itself links no mixer, image,
# text or C++ runtime library.
grep -i mixer "$tmp/files" && fail "the package carries a mixer's file"
dpkg-deb -x "$deb" "$tmp/root"
needed=$(objdump -p "$tmp/root/usr/bin/beachrally" | awk '$1 == "NEEDED" {print $2}')
[[ -n $needed ]] || fail "no NEEDED entries read from the binary"
grep -E -i 'mixer|SDL2_image|SDL2_ttf|libstdc\+\+' <<< "$needed" && fail "the game links the libraries above"
echo "$(basename "$deb"): $(wc -l < "$tmp/files") files, Depends: $(field Depends)"
