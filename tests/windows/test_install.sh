# The installer on a fresh Windows: a silent install puts the game, its sounds, its icon,
# a Start-menu entry and an uninstaller in place; the installed game's first frame is the
# headless render's, pixel for pixel outside the captions, under a menu bar of real
# Japanese glyphs; Ctrl+plus shows the same picture twice as large, Ctrl+0 and F11 go to
# the start's size and fullscreen and back; Ctrl+X ends it at once with status 0; a silent
# uninstall takes everything away again.
source "$(dirname "$0")/lib.sh"
# Room for the window at zoom 2.
start_x 2000x1300
make_prefix

wine "$WIN_BUILD/beachrally-setup.exe" /S || fail "the installer failed"
wineserver -w
dir="$WINEPREFIX/drive_c/Program Files/beachrally"
for f in beachrally.exe beachrally.ico uninstall.exe shot.wav zuru.wav net.wav drop.wav win.wav lose.wav; do
  [[ -f "$dir/$f" ]] || fail "$f was not installed"
done
cmp -s "$dir/drop.wav" "$WIN_BIN/drop.wav" || fail "drop.wav was installed changed"
menu_entry="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/beachrally.lnk"
[[ -f "$menu_entry" ]] || fail "no Start-menu entry"
tr -d '\0' <"$menu_entry" | grep -qa 'beachrally.ico' || fail "the Start-menu entry does not carry the game's icon"
wine reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\beachrally' >/dev/null 2>&1 ||
  fail "the game is not listed among the installed programs"
echo "installed"

# The first frame, started as the Start-menu entry starts it: from its own folder.
mkdir -p "$work/cwd"
start_game 'C:\Program Files\beachrally\beachrally.exe'
sleep 0.3
shot
client_of_shot "$work/client.png"
"$LINUX_BIN/beachrally-render" "$work/render.png" || fail "beachrally-render failed"
cp "$work/client.png" "$work/client-masked.png"
cp "$work/render.png" "$work/render-masked.png"
mask_labels "$work/client-masked.png"
mask_labels "$work/render-masked.png"
n=$(differing "$work/client-masked.png" "$work/render-masked.png")
[[ "$n" == 0 ]] || fail "the first frame differs from the headless render in $n pixels outside the captions"
# The captions are there: the power gauge's red 0.
red=$(convert "$work/client.png" -crop 62x25+664+38 +repage txt:- | grep -c '#FF0000' || true)
((red >= 10)) || fail "the power gauge's caption is missing ($red red pixels)"
menu_has_glyphs >/dev/null || fail "the menu bar shows no Japanese glyphs (boxes?)"
echo "first frame: the render's pixels, captions drawn, menu in Japanese glyphs"

# The window's size: "W H" of the X window.
window_size() { xwininfo -id "$wid" | awk '/Width:/ {w = $2} /Height:/ {h = $2} END {print w, h}'; }
read -r w1 h1 < <(window_size)
key ctrl+plus
sleep 1
read -r w2 h2 < <(window_size)
((w2 - w1 == 933 && h2 - h1 == 595)) || fail "Ctrl+plus made the window $w2 x $h2 from $w1 x $h1"
shot
convert "$work/shot.png" -crop "1866x1190+$cx+$cy" +repage -sample 933x595! "$work/zoom2.png"
mask_labels "$work/zoom2.png"
n=$(differing "$work/zoom2.png" "$work/render-masked.png")
[[ "$n" == 0 ]] || fail "at zoom 2 the picture differs from the render in $n pixels outside the captions"
key ctrl+0
sleep 1
[[ "$(window_size)" == "$w1 $h1" ]] || fail "Ctrl+0 left the window at $(window_size)"
key F11
sleep 1
[[ "$(window_size)" == "2000 1300" ]] || fail "F11 made the window $(window_size), not the whole screen"
key F11
sleep 1
[[ "$(window_size)" == "$w1 $h1" ]] || fail "F11 again left the window at $(window_size)"
echo "zoom: twice as large, back; fullscreen and back"

start=$(date +%s%N)
last_key ctrl+x
wait_exit 5
[[ $exit_status == 0 ]] || fail "Ctrl+X gave status $exit_status"
echo "Ctrl+X: status 0 after $((($(date +%s%N) - start) / 1000000)) ms"

wine "$dir/uninstall.exe" /S || fail "the uninstaller failed"
wineserver -w
[[ ! -e "$dir" ]] || fail "the uninstaller left $(ls "$dir")"
[[ ! -e "$menu_entry" ]] || fail "the uninstaller left the Start-menu entry"
if wine reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\beachrally' >/dev/null 2>&1; then
  fail "the uninstaller left the game listed among the installed programs"
fi
echo "uninstalled"
echo "ok"
