#!/usr/bin/env bash
# Fails when a layer includes a layer above it, or when SDL or GL is included outside engine/sdl/.
set -uo pipefail
cd "$1"
fail=0
check() {  # layer, forbidden include prefixes...
    local layer=$1; shift
    for above in "$@"; do
        if grep -rnE "#include *[\"<]${above}/" "$layer" --include='*.h' --include='*.cpp'; then
            echo "layering: $layer must not include $above/"; fail=1
        fi
    done
}
check engine codebase game editor app
check codebase game editor app
check game editor app
check editor app
if grep -rnE '#include *[<"](SDL|GL|GLES|EGL)' engine codebase game editor app --include='*.h' --include='*.cpp' | grep -v '^engine/sdl/'; then
    echo "layering: only engine/sdl/ includes SDL or GL"; fail=1
fi
exit $fail
