#!/bin/sh
# Headless runs are no player's play: whatever they report (here the rc_fail of an unreadable
# master text) stays out of the analytics queue in the player's own store, with or without
# --data-dir, with or without a screenshot; they do not even open that store.
set -eu
program=$1
out=$2
rm -rf "$out"
mkdir -p "$out/player" "$out/config/hivestack" "$out/elsewhere"
echo '{"master_key": "no-colon-here"}' >"$out/config/hivestack/remote-config.json"
export HIVESTACK_DATA_DIR="$out/player" XDG_CONFIG_HOME="$out/config"
"$program" --headless --frames 5 >/dev/null
"$program" --headless --frames 5 --data-dir "$out/elsewhere" >/dev/null
"$program" --headless --frames 5 --screenshot "$out/shot.png" >/dev/null
if [ -e "$out/player/prefs.sqlite3" ]; then
    echo "a headless run opened the player's store"
    exit 1
fi
queued=$("$program" analytics)
if [ -n "$queued" ]; then
    echo "headless runs queued analytics in the player's store:"
    echo "$queued"
    exit 1
fi
echo "nothing queued"
