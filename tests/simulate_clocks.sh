#!/bin/sh
# The simulator's coarse default clock plays the same games as the game's own 60 frames a
# second: the same reports and, drop for drop, the same replays.
set -eu
program=$1
out=$2
rm -rf "$out"
mkdir -p "$out"
run() {
    name=$1
    shift
    "$program" simulate --levels 6-7 --runs 2 --bot random --seed-mode vary --json \
        --save-replays "$out/$name" "$@" >"$out/$name.json"
}
run default
run fps60 --fps 60
if ! diff -r "$out/default" "$out/fps60" || ! diff "$out/default.json" "$out/fps60.json"; then
    echo "the default clock and --fps 60 played different games"
    exit 1
fi
echo "same games at both clocks: $(wc -l <"$out/default.json") levels"
