#!/usr/bin/env bash
# Fails when a layer includes a layer above it, or when a platform header is included outside its
# backend: SDL only in engine/sdl/, Emscripten only in engine/web/, GL in those two and engine/gl/.
# The shared renderer (engine/gl/) includes neither backend.
set -uo pipefail
cd "$1"
fail=0
check() {  # layer, forbidden include prefixes...
    local layer=$1; shift
    [[ -d "$layer" ]] || return 0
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
sources=()
for folder in engine codebase game editor app; do [[ -d $folder ]] && sources+=("$folder"); done
forbid() {  # header pattern, allowed folders..., message
    local pattern=$1 message=${!#} allowed=("${@:2:$#-2}")
    local hits
    hits=$(grep -rnE "#include *[<\"]($pattern)" "${sources[@]}" --include='*.h' --include='*.cpp' 2>/dev/null)
    for folder in "${allowed[@]}"; do hits=$(grep -v "^$folder/" <<<"$hits"); done
    if [[ -n "$hits" ]]; then echo "$hits"; echo "layering: $message"; fail=1; fi
}
forbid 'SDL' engine/sdl "only engine/sdl/ includes SDL"
forbid 'emscripten' engine/web "only engine/web/ includes Emscripten"
forbid 'GL|GLES|EGL' engine/gl engine/sdl engine/web "only engine/gl/ and the backends include GL"
check engine/gl engine/sdl engine/web
for folder in engine/* codebase game editor; do  # app picks the backend
    case $folder in engine/gl | engine/sdl | engine/web) continue ;; esac
    check "$folder" engine/gl engine/sdl engine/web
done
check engine/sdl engine/web
check engine/web engine/sdl
exit $fail
