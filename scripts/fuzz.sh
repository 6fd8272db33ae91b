#!/usr/bin/env bash
# Runs every fuzz target for a while: bash scripts/fuzz.sh [seconds-per-target] [target...]
# Builds the fuzz preset, keeps a growing corpus per target in build/fuzz/corpus (started from
# fuzz/seeds), keeps findings in build/fuzz/findings and prints, per target, the inputs run, the
# coverage reached (edges and features as libFuzzer counts them) and the findings.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
seconds=${1:-60}
shift || true

bash scripts/setup.sh
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "${DALVOREN_JOBS:-2}" >/dev/null

if (($#)); then
  targets=("$@")
else
  targets=()
  for seeds in fuzz/seeds/*/; do targets+=("$(basename "$seeds")"); done
fi

results=()
found=0
for target in "${targets[@]}"; do
  corpus=build/fuzz/corpus/$target
  findings=build/fuzz/findings/$target
  log=build/fuzz/logs/$target.log
  mkdir -p "$corpus" "$findings" "$(dirname "$log")"
  echo "==> $target, $seconds s"
  status=0
  "build/fuzz/fuzz/fuzz_$target" -max_total_time="$seconds" -max_len=4096 -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$findings/" -print_final_stats=1 "$corpus" "fuzz/seeds/$target" >"$log" 2>&1 || status=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  line=$(grep -E '^#[0-9]+' "$log" | tail -n 1 || true)
  cov=$(sed -n 's/.* cov: \([0-9]*\).*/\1/p' <<<"$line")
  ft=$(sed -n 's/.* ft: \([0-9]*\).*/\1/p' <<<"$line")
  corp=$(sed -n 's/.* corp: \([0-9]*\)\/.*/\1/p' <<<"$line")
  findings_count=$(find "$findings" -type f | wc -l)
  if ((status != 0)); then
    found=1
    grep -m1 -E 'property broken|ERROR: (Address|libFuzzer|UndefinedBehavior)|runtime error' "$log" || true
  fi
  results+=("$(printf '%-15s %12s %8s %8s %8s %9s' "$target" "${runs:-?}" "${cov:-?}" "${ft:-?}" "${corp:-?}" \
    "$findings_count")")
done

echo
printf '%-15s %12s %8s %8s %8s %9s\n' target inputs edges features corpus findings
printf '%s\n' "${results[@]}"
echo "logs: build/fuzz/logs; findings: build/fuzz/findings"
exit "$found"
