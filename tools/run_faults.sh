#!/bin/sh
# The fault and crash loops alone, with the full sweep (KVT_FAULT_SWEEP=full: every error
# once and from then on, 10,000 random kills): each test binary that has loops runs them
# (its *Faults.* and *Kills.* tests) at once with the others, in a temporary folder of its
# own; then the figures of every loop, and whether all passed.
# usage: tools/run_faults.sh [BUILD]
cd "$(dirname "$0")/.." || exit 2
build=${1:-build}
work=$(mktemp -d "${TMPDIR:-/tmp}/kvt_faults_XXXXXX") || exit 2
pids=""
for bin in platform common form documents addendum menu print e2e; do
    mkdir -p "$work/$bin"
    TMPDIR="$work/$bin" KVT_FAULT_SWEEP=full "$build/bin/${bin}_tests" \
        --gtest_filter='*Faults.*:*Kills.*' >"$work/$bin.log" 2>&1 &
    pids="$pids $!:$bin"
done
status=0
for p in $pids; do
    if ! wait "${p%%:*}"; then
        echo "${p#*:}_tests: FAILED (log below)"
        grep -E 'Failure|FAILED|first failure|Expected|Which is' "$work/${p#*:}.log" | head -20
        status=1
    fi
done
grep -hE '^\[(fault loop|crash loop|random kills)\]' "$work"/*.log
[ $status -eq 0 ] && echo "all fault and crash loops passed"
rm -rf "$work"
exit $status
