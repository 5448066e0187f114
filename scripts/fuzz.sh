#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, ASan, UBSan) into build-fuzz/ and runs them.
#   bash scripts/fuzz.sh [TARGET|all] [SECONDS]      default: all, 600 seconds each
# Each run starts from a scratch copy of fuzz/corpus/<target>/, so the committed
# seeds never grow by themselves. What a run finds is left in
# build-fuzz/artifacts/<target>/; keep a reproducer under fuzz/crashers/<target>/.
# "all" runs two targets at a time, with each one's output in build-fuzz/logs/.
set -euo pipefail
cd "$(dirname "$0")/.."

targets=(fuzz_dialect fuzz_like fuzz_modefile fuzz_tabtext)
which=${1:-all}
seconds=${2:-600}

if [[ "$which" == all ]]; then
  selected=("${targets[@]}")
elif [[ " ${targets[*]} " == *" $which "* ]]; then
  selected=("$which")
else
  echo "usage: $0 [${targets[*]// /|}|all] [SECONDS]" >&2
  exit 2
fi
if ! [[ "$seconds" =~ ^[0-9]+$ ]] || ((seconds == 0)); then
  echo "SECONDS must be a positive whole number" >&2
  exit 2
fi

bash scripts/install-deps.sh sanitize

build=build-fuzz
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVELINOR_FUZZ=ON >/dev/null
cmake --build "$build" --parallel "$(nproc)" --target "${selected[@]}"

# The runs leave one line per input that crashed or timed out; a failing
# target does not stop the others.
run() {
  local target=$1
  local corpus=$build/corpus/$target artifacts=$build/artifacts/$target
  rm -rf "$corpus"
  mkdir -p "$corpus" "$artifacts" "$build/logs"
  cp fuzz/corpus/"$target"/* "$corpus"/
  local options=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1
    -artifact_prefix="$artifacts/")
  local dict=fuzz/${target#fuzz_}.dict
  [[ -f "$dict" ]] && options+=(-dict="$dict")
  "$build/fuzz/$target" "${options[@]}" "$corpus"
}

status=0
mkdir -p "$build/logs"
if ((${#selected[@]} == 1)); then
  run "${selected[0]}" 2>&1 | tee "$build/logs/${selected[0]}.log" || status=1
else
  # Two at a time: the fuzzer itself is single-threaded.
  pids=()
  for target in "${selected[@]}"; do
    echo "== $target (${seconds}s) → $build/logs/$target.log"
    run "$target" >"$build/logs/$target.log" 2>&1 &
    pids+=($!)
    if ((${#pids[@]} == 2)); then
      for pid in "${pids[@]}"; do wait "$pid" || status=1; done
      pids=()
    fi
  done
  for pid in "${pids[@]}"; do wait "$pid" || status=1; done
fi

echo
for target in "${selected[@]}"; do
  log=$build/logs/$target.log
  echo "== $target"
  # The last status line, then libFuzzer's final statistics.
  grep -E '^#[0-9]+' "$log" | tail -n 1 || true
  grep -E '^(stat::|SUMMARY|==[0-9]+==ERROR|.*deadly signal|.*Test unit written)' "$log" || true
  if compgen -G "$build/artifacts/$target/*" >/dev/null; then
    echo "findings in $build/artifacts/$target/:"
    ls -1 "$build/artifacts/$target/"
  fi
done
exit $status
