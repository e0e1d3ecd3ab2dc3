#!/bin/sh
# Runs every fuzz target of build-fuzz/bin for SECONDS each, on a copy of its seed corpus
# (fuzz/corpus/<target>/, with fuzz/<target's dictionary> when there is one), and prints the
# executions and what it found. Crashers go to build-fuzz/artifacts/<target>/; minimize them
# (-minimize_crash=1) and add them to the target's corpus folder.
# usage: tools/run_fuzz.sh SECONDS [TARGET...]
cd "$(dirname "$0")/.." || exit 2
seconds=${1:?seconds}
shift
targets=$*
[ -n "$targets" ] || targets=$(cd build-fuzz/bin && ls fuzz_* | sed 's/^fuzz_//')
status=0
for t in $targets; do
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
    echo "fuzz_$t: ${runs:-?} executions in ${seconds} s, exit $rc"
    if [ $rc -ne 0 ]; then
        grep -E 'ERROR|property broken|SUMMARY' "$work/log" | head -5
        status=1
    fi
    rm -rf "$work"
done
exit $status
