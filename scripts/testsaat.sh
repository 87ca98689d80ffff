# Sourced by the scripts that run tests: one seed for the shuffled order of a run's cases, new each
# run unless KELON_TESTSAAT names one, given to every test program as GTEST_RANDOM_SEED and printed
# so that a failed order can be run again. GoogleTest's seeds are 1 to 99999.
KELON_TESTSAAT="${KELON_TESTSAAT:-$((($(date +%s%N) / 1000) % 99999 + 1))}"
export KELON_TESTSAAT GTEST_RANDOM_SEED="$KELON_TESTSAAT"
echo "Test order: seed $KELON_TESTSAAT (KELON_TESTSAAT=$KELON_TESTSAAT runs it again)"
# A failed program's output, which CTest prints, holds its failures and its summary, not a line
# for each case passed: a log cut short keeps what failed.
export GTEST_BRIEF="${GTEST_BRIEF:-1}"
