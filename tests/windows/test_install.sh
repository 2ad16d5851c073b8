# The installer on a fresh Windows: a silent install puts the game, its sounds, its icon,
# a Start-menu entry and an uninstaller in place; the installed game's first frame is the
# headless render's, pixel for pixel outside the captions, under a menu bar of real
# Japanese glyphs; Ctrl+X ends it at once with status 0; a silent uninstall takes
# everything away again.
source "$(dirname "$0")/lib.sh"
start_x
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
