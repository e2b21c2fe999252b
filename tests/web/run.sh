#!/usr/bin/env bash
# The browser test as ctest runs it: builds the web preset, installs the test's npm packages when
# they are missing or older than the lockfile, and plays the page in headless Chromium.
#   tests/web/run.sh SOURCE_DIR OUTPUT_DIR
set -euo pipefail
source_dir=$1 output_dir=$2
cd "$source_dir"
export NODE_PATH=/usr/share/nodejs
emcmake cmake --preset web >/dev/null
cmake --build --preset web
if [[ ! -f tests/web/node_modules/.package-lock.json ||
      tests/web/package-lock.json -nt tests/web/node_modules/.package-lock.json ]]; then
    npm ci --prefix tests/web --no-audit --no-fund --loglevel=error
fi
exec node tests/web/browser-test.mjs build/web "$output_dir"
