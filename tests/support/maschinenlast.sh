#!/usr/bin/env bash
# The busy machine of the loaded test set, made once for the whole CTest run: "starten <file>"
# starts three spinning processes per core (of those the run may use) and writes their ids to the
# file; "beenden <file>" ends them. Each spinner also ends by itself after an hour, should the
# run be cut off before its end.
set -euo pipefail
befehl=$1
datei=$2
case $befehl in
starten)
    : >"$datei"
    for _ in $(seq $((3 * $(nproc)))); do
        setsid timeout 3600 bash -c 'while :; do :; done' </dev/null >/dev/null 2>&1 &
        echo $! >>"$datei"
    done
    ;;
beenden)
    [[ -f $datei ]] || exit 0
    while read -r prozess; do
        kill -- "-$prozess" 2>/dev/null || kill "$prozess" 2>/dev/null || true
    done <"$datei"
    rm -f "$datei"
    ;;
*)
    echo "usage: $0 starten|beenden <file>" >&2
    exit 2
    ;;
esac
