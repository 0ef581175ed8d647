#!/usr/bin/env bash
# A long endless run with deaths, for a sanitizer build: the character jumps often (so comets catch
# it), revives with crystals, pauses and resumes, and restarts after the final page. Any
# address or undefined-behaviour report ends the game with a non-zero code.
#   tools/soak.sh BINARY [FRAMES]      e.g. tools/soak.sh build/sanitize/orbit-hop 2000000
set -euo pipefail
bin=${1:?usage: $0 BINARY [FRAMES]}
frames=${2:-2000000}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A tap every 13 frames (jumps into the comets' path, so the character dies often); every 300 frames a
# pause and a resume, then a revive or a restart if that panel is up. Presses on controls that are not
# shown are only logged.
python3 - "$frames" >"$work/script.txt" <<'PY'
import sys
frames = int(sys.argv[1])
for base in range(120, frames, 300):
    # No taps while paused: the pause panel's MENU button would end the soak on the main menu.
    lines = {f: "tap 540 600" for f in range(base, base + 300, 13) if not base + 55 <= f <= base + 105}
    lines[base + 60] = "press PauseButton"
    lines[base + 100] = "press ResumeButton"
    lines[base + 200] = "press ReviveButton"
    lines[base + 250] = "press RestartButton"
    for f in sorted(lines):
        if f < frames:
            print(f, lines[f])
PY
# Crystals for the revives, and the endless pool of every planet.
echo '{"crystalls": 2000000000, "StageCounter": 5, "FxIndex": 1}' >"$work/state.json"

start=$(date +%s)
set +e
"$bin" --headless --scene 2 --seed 7 --frames "$frames" --data-dir "$work/data" --load-state "$work/state.json" \
  --script "$work/script.txt" --quiet --log-file "$work/log.txt" --dump-state >"$work/state.out" 2>"$work/err.txt"
rc=$?
set -e
echo "soak: $frames frames in $(($(date +%s) - start)) s, exit $rc"
python3 - "$work/state.out" <<'PY' || true
import json, sys
s = json.load(open(sys.argv[1]))
print(f"soak: {s.get('ReviveChecked', 0)} revives, {s.get('Jumps', 0)} jumps, high score {s.get('SaveScore', 0)}")
PY
if [ "$rc" != 0 ] || grep -q 'ERROR: AddressSanitizer\|runtime error:\|LeakSanitizer' "$work/err.txt"; then
  echo "soak: FAILED" >&2
  tail -n 60 "$work/err.txt" >&2
  exit 1
fi
echo "soak: nothing reported"
