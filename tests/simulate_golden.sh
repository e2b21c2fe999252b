#!/bin/sh
# The simulator's reports of every shipped level and boss level, both bots, one run each, match
# the stored ones byte for byte: a change meant only to make it faster plays the same games.
# After a change to the levels or to the rules, regenerate the file from the code before the
# speed-up, not after it:
#   hivestack simulate --levels 1-60 --bosses 1-6 --runs 1 --bot both --json >FILE
#   simulate_golden.sh PROGRAM EXPECTED OUT
set -eu
program=$1
expected=$2
out=$3
rm -rf "$out"
mkdir -p "$out"
if ! "$program" simulate --levels 1-60 --bosses 1-6 --runs 1 --bot both --json \
    >"$out/reports.json" 2>"$out/stderr"; then
    cat "$out/stderr"
    echo "the simulation failed"
    exit 1
fi
if ! diff "$expected" "$out/reports.json"; then
    echo "the simulator's reports differ from $expected"
    exit 1
fi
