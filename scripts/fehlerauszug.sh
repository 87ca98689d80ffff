# Sourced by the scripts that run tests: `fehlerauszug` prints the failed cases and the sanitizers'
# findings of the last CTest run in the current build folder again, at the end of the log, where a
# log cut short in the middle still shows them.
fehlerauszug() {
    echo "=== Failed cases and their findings"
    grep -h -A10 -E ': Failure$|^\[  FAILED  \]|C\+\+ exception|Subprocess aborted|SEGFAULT|^=+ ?FAILED|ERROR: (AddressSanitizer|LeakSanitizer)|WARNING: ThreadSanitizer|runtime error:' \
        Testing/Temporary/LastTest.log | head -300 || true
}
