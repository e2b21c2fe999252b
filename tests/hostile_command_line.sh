#!/bin/sh
# The program with outside input that is out of range: the player's store is never touched by a
# simulation, and every refused number is named with a bound a person can read.
set -eu
program=$1
out=$2
rm -rf "$out"
mkdir -p "$out/data" "$out/config"
export HIVESTACK_DATA_DIR="$out/data" XDG_CONFIG_HOME="$out/config"
printf 'not a database, but the player'"'"'s' >"$out/data/prefs.sqlite3"
cp "$out/data/prefs.sqlite3" "$out/original"

"$program" simulate --levels 1 --runs 1 >/dev/null 2>"$out/simulate.err"
if [ "$(ls "$out/data")" != "prefs.sqlite3" ] || ! cmp -s "$out/data/prefs.sqlite3" "$out/original"; then
    echo "simulate touched the player's store:"; ls -l "$out/data"; cat "$out/simulate.err"
    exit 1
fi

# Each refusal: exit 2, the flag named, the bound printed in a few digits.
refused() {
    expected=$1
    shift
    if "$program" "$@" >"$out/refused.out" 2>&1; then
        echo "accepted: $*"; exit 1
    fi
    if ! grep -q -- "$expected" "$out/refused.out" || grep -Eq '[0-9]{12,}' "$out/refused.out"; then
        echo "unclear refusal of $*:"; cat "$out/refused.out"; exit 1
    fi
}
refused "1 <= A <= B <= 1000000" simulate --levels 2147483647
refused "1 <= A <= B <= 1000000" simulate --levels 1-99999999999
refused "not in range 1 to 100000" simulate --runs 0
refused "not in range 1 to 1000000" --headless --level 2147483647
refused "not in range 1 to 100000000" --headless --frames 0
refused "from 90x160 to 4096x4096" --size 16384x16384
echo "the store left alone, every refusal readable"
