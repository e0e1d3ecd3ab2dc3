#!/bin/sh
# Runs every fuzz target of build-fuzz/bin for SECONDS each, on a copy of its seed corpus
# (fuzz/corpus/<target>/, with fuzz/<target's dictionary> when there is one), and prints the
# executions and what it found. Crashers go to build-fuzz/artifacts/<target>/; minimize them
# (-minimize_crash=1) and add them to the target's corpus folder.
# FUZZ_JOBS=N (default 1) runs N targets at once; the report lines still come one target
# after another, in the order the targets were given.
# usage: [FUZZ_JOBS=N] tools/run_fuzz.sh SECONDS [TARGET...]
cd "$(dirname "$0")/.." || exit 2
seconds=${1:?seconds}
shift
targets=$*
[ -n "$targets" ] || targets=$(cd build-fuzz/bin && ls fuzz_* | sed 's/^fuzz_//')
jobs=${FUZZ_JOBS:-1}
case $jobs in
'' | *[!0-9]* | 0) echo "FUZZ_JOBS must be a number from 1" >&2 && exit 2 ;;
esac
reports=$(mktemp -d "${TMPDIR:-/tmp}/kvt_fuzz_reports_XXXXXX") || exit 2

# One target's run: its report in $reports/<target>, its exit code in $reports/<target>.rc.
run_one() {
    t=$1
    work=$(mktemp -d "${TMPDIR:-/tmp}/kvt_fuzz_run_XXXXXX") || exit 2
    mkdir -p "$work/corpus" "build-fuzz/artifacts/$t"
    cp fuzz/corpus/"$t"/* "$work/corpus/" 2>/dev/null
    dict=""
    [ "$t" = loadpak ] && dict="-dict=fuzz/pak.dict"
    TMPDIR="$work" build-fuzz/bin/fuzz_"$t" "$work/corpus" $dict -max_total_time="$seconds" \
        -timeout=20 -rss_limit_mb=2048 -print_final_stats=1 \
        -artifact_prefix="build-fuzz/artifacts/$t/" >"$work/log" 2>&1
    rc=$?
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/log")
    {
        echo "fuzz_$t: ${runs:-?} executions in ${seconds} s, exit $rc"
        [ $rc -eq 0 ] || grep -E 'ERROR|property broken|SUMMARY' "$work/log" | head -5
    } >"$reports/$t"
    echo $rc >"$reports/$t.rc"
    rm -rf "$work"
}

# Prints the reports of the targets given, in order; 1 when one of them found something.
report() {
    found=0
    for t in "$@"; do
        cat "$reports/$t"
        [ "$(cat "$reports/$t.rc")" -eq 0 ] || found=1
    done
    return $found
}

pids=""
trap 'kill $pids 2>/dev/null; rm -rf "$reports"; exit 2' INT TERM
status=0
batch=""
count=0
for t in $targets; do
    run_one "$t" &
    pids="$pids $!"
    batch="$batch $t"
    count=$((count + 1))
    if [ $count -ge "$jobs" ]; then
        wait
        report $batch || status=1
        pids=""
        batch=""
        count=0
    fi
done
wait
[ -z "$batch" ] || report $batch || status=1
rm -rf "$reports"
exit $status
