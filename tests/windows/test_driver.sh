# The Windows build's compiler and C runtime compute the Linux build's bits: the driver
# built for Windows, run under Wine, prints what the Linux driver prints, byte for byte,
# for every scenario and fuzz seed and for long random sessions.
source "$(dirname "$0")/lib.sh"
root="$(cd "$(dirname "$0")/../.." && pwd)"
make_prefix
# One Wine process for the driver at a time; the prefix's server stays up between them.
wineserver -p 60

# Prints the first line where the two drivers' outputs differ, or nothing.
compare_drivers() {
  "$LINUX_BIN/beachrally-sim" "$1" >"$work/linux.out" 2>"$work/linux.err" || true
  wine "$WIN_BIN/beachrally-sim.exe" "$1" >"$work/windows.out" 2>"$work/windows.err" || true
  if ! cmp -s "$work/linux.out" "$work/windows.out" || ! cmp -s "$work/linux.err" "$work/windows.err"; then
    diff <(cat "$work/linux.out" "$work/linux.err") <(cat "$work/windows.out" "$work/windows.err") | head -n 4 >&2
    fail "$1: the Windows driver prints something else"
  fi
}

scripts=("$root"/tests/scenarios/*.sim "$root"/tests/fuzz/corpus/script/*)
((${#scripts[@]} >= 5)) || fail "no scenarios found"
for script in "${scripts[@]}"; do compare_drivers "$script"; done
echo "${#scripts[@]} scenarios and seeds: the same bytes"

# Random play, the same sessions on every run (a Park-Miller generator, exact in awk's
# doubles): all ten keys pressed and released at random, now and then a reset, a new
# client width or an animation pass, steps between, the state printed every ten lines.
random_session() {
  awk -v seed="$1" -v lines="$2" 'BEGIN {
    s = seed; split("32 37 38 39 40 65 68 83 88 90", keys, " ")
    print "menu start"
    for (i = 0; i < lines; ++i) {
      x = r()
      if (x < 0.15) print "key down " keys[1 + int(r() * 10)]
      else if (x < 0.25) print "key up " keys[1 + int(r() * 10)]
      else if (x < 0.26) print "menu reset"
      else if (x < 0.265) print "width " (300 + int(r() * 1100))
      else if (x < 0.3) print "anim"
      print "step " (1 + int(r() * 5))
      if (i % 10 == 0) print "print"
    }
  }
  function r() { s = (s * 16807) % 2147483647; return s / 2147483647 }'
}

for seed in 11 12 13 14; do
  random_session "$seed" 30000 >"$work/random-$seed.sim"
  compare_drivers "$work/random-$seed.sim"
  (($(wc -l <"$work/linux.out") > 2900)) || fail "random session $seed printed too little"
done
echo "4 random sessions of 30000 lines: the same bytes"
echo "ok"
