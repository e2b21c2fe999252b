#!/bin/sh
# The simulator's coarse default clock plays the same games as the game's own 60 frames a
# second: levels FIRST to LAST, RUNS runs each, with one bot and seed mode, give the same
# reports and, drop for drop, the same replays (which differ only in the clock they record).
# Then every saved replay plays back at its own clock with no refused move, to the outcome the
# simulation counted.
#   simulate_clocks.sh PROGRAM OUT FIRST LAST BOT SEED_MODE RUNS
set -eu
program=$1
out=$2
first=$3
last=$4
bot=$5
seed_mode=$6
runs=$7
rm -rf "$out"
mkdir -p "$out"
simulate() {
    fps=$1
    "$program" simulate --levels "$first-$last" --runs "$runs" --bot "$bot" --seed-mode "$seed_mode" \
        --fps "$fps" --json --save-replays "$out/fps$fps" >"$out/fps$fps.json" 2>"$out/fps$fps.err"
}
simulate 10 &
coarse=$!
simulate 60 &
fine=$!
status=0
wait $coarse || status=1
wait $fine || status=1
if [ $status -ne 0 ]; then
    cat "$out"/fps*.err
    echo "the simulation failed"
    exit 1
fi
if grep -q stuck "$out"/fps*.err; then
    cat "$out"/fps*.err
    echo "a run got stuck"
    exit 1
fi
if ! diff "$out/fps10.json" "$out/fps60.json"; then
    echo "the default clock and --fps 60 gave different reports"
    exit 1
fi
for file in "$out"/fps10/*.json; do
    name=$(basename "$file")
    grep -q '"fps":10,' "$file" || { echo "$name does not record the clock 10"; exit 1; }
    grep -q '"fps":60,' "$out/fps60/$name" || { echo "$name does not record the clock 60"; exit 1; }
    if [ "$(sed 's/,"fps":10,/,/' "$file")" != "$(sed 's/,"fps":60,/,/' "$out/fps60/$name")" ]; then
        echo "the two clocks played $name differently:"
        cat "$file" "$out/fps60/$name"
        exit 1
    fi
done

# Every replay of both clocks, three at a time: its last line is the outcome.
ls "$out"/fps10/*.json "$out"/fps60/*.json |
    xargs -P 3 -I FILE sh -c '"$1" --headless --replay "$2" | tail -n 1 >"$2.outcome"' sh "$program" FILE
for outcome in "$out"/fps*/*.outcome; do
    if ! grep -q '"illegal":0,' "$outcome" || ! grep -q '"unplayed":0[,}]' "$outcome"; then
        echo "$(basename "$outcome" .outcome) did not replay cleanly: $(cat "$outcome")"
        exit 1
    fi
done
for fps in 10 60; do
    for level in $(seq "$first" "$last"); do
        won=$(cat "$out/fps$fps"/level_$(printf %03d "$level")_*run_*.outcome | grep -c '"outcome":"won"' || true)
        counted=$(grep "^{\"level\":$level," "$out/fps$fps.json" | sed 's/.*"wins":\([0-9]*\),.*/\1/')
        if [ "$won" != "$counted" ]; then
            echo "level $level at $fps frames a second: the replays won $won runs, the simulation $counted"
            exit 1
        fi
    done
done
echo "same games at both clocks: levels $first-$last, $runs runs each ($bot, $seed_mode); every replay clean"
