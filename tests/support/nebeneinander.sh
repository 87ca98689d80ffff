#!/usr/bin/env bash
# Runs a test program once per gtest filter, the runs side by side, as one CTest entry: for parts
# that wait mostly on the real clock (a child program's starts, a simulated vehicle's crossing) and
# so hold one of CTest's places for far more time than the core they use.
# "nebeneinander.sh <program> [arguments] -- <filter>...": each run's output follows once all have
# ended, in the order of the filters; the entry fails when any run fails, and says which.
set -uo pipefail
befehl=()
while (($# > 0)) && [[ $1 != -- ]]; do
    befehl+=("$1")
    shift
done
shift
ordner=$(mktemp -d)
trap 'rm -rf "$ordner"' EXIT
prozesse=()
for ((i = 1; i <= $#; ++i)); do
    "${befehl[@]}" "--gtest_filter=${!i}" >"$ordner/$i" 2>&1 &
    prozesse+=($!)
done
fehler=0
for ((i = 1; i <= $#; ++i)); do
    wait "${prozesse[i - 1]}"
    ergebnis=$?
    echo "=== --gtest_filter=${!i}: exit code $ergebnis"
    cat "$ordner/$i"
    if ((ergebnis != 0)); then
        echo "=== FAILED: --gtest_filter=${!i}"
        fehler=1
    fi
done
exit $fehler
