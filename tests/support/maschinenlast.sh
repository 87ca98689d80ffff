#!/usr/bin/env bash
# The busy machine of the loaded test set, made once for the whole CTest run.
# "starten <file>" starts three spinning processes per core on the cores of the loaded set and
# writes those cores (first line) and the spinners' ids to the file; "ausfuehren <file> <command>"
# runs a loaded entry's command on the same cores; "beenden <file>" ends the spinners. From four
# cores of the run on, the loaded set keeps a quarter of them (the last ones), so that the quick
# entries beside it run on the others at their own pace: the loaded tests still meet three
# spinners on every core they run on. Each spinner also ends by itself after an hour, should the
# run be cut off before its end.
set -euo pipefail
befehl=$1
datei=$2
shift 2

# The cores this run may use, one a line ("0-3,6" -> 0 1 2 3 6).
kerne() {
    local liste teil
    liste=$(taskset -pc $$ | sed 's/.*: //')
    for teil in ${liste//,/ }; do
        if [[ $teil == *-* ]]; then seq "${teil%-*}" "${teil#*-}"; else echo "$teil"; fi
    done
}

case $befehl in
starten)
    mapfile -t alle < <(kerne)
    anzahl=$((${#alle[@]} / 4))
    ((anzahl > 0)) || anzahl=${#alle[@]}
    last=$(IFS=,; echo "${alle[*]: -anzahl}")
    echo "$last" >"$datei"
    for _ in $(seq $((3 * anzahl))); do
        setsid timeout 3600 taskset -c "$last" bash -c 'while :; do :; done' </dev/null \
            >/dev/null 2>&1 &
        echo $! >>"$datei"
    done
    ;;
ausfuehren)
    [[ -f $datei ]] || exec "$@"
    exec taskset -c "$(head -n 1 "$datei")" "$@"
    ;;
beenden)
    [[ -f $datei ]] || exit 0
    while read -r prozess; do
        kill -- "-$prozess" 2>/dev/null || kill "$prozess" 2>/dev/null || true
    done < <(tail -n +2 "$datei")
    rm -f "$datei"
    ;;
*)
    echo "usage: $0 starten|beenden <file> | ausfuehren <file> <command> [arguments]" >&2
    exit 2
    ;;
esac
