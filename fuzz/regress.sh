#!/usr/bin/env bash
# regress.sh <target> <seeds> <runs> <findings> [seconds]: one fuzz target over its seeds, then up
# to <runs> new inputs from a fixed random seed, for at most [seconds] (default 40). New corpus
# entries go to a scratch directory, never to the seeds; a finding is kept in <findings>. Prints the final figures, or the whole log on failure.
set -uo pipefail
target=$1 seeds=$2 runs=$3 findings=$4 seconds=${5:-40}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$findings"
"$target" -seed=1 -runs="$runs" -max_total_time="$seconds" -max_len=4096 -timeout=10 -rss_limit_mb=2048 \
  -artifact_prefix="$findings/" -print_final_stats=1 "$scratch" "$seeds" >"$scratch.log" 2>&1
status=$?
if ((status == 0)); then
  grep -E '^(#[0-9]+ +DONE|stat::number_of_executed_units|Done [0-9]+ runs)' "$scratch.log"
else
  cat "$scratch.log"
fi
rm -f "$scratch.log"
exit "$status"
