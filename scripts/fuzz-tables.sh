#!/usr/bin/env bash
# Fuzzes the table reader and the TSV reader with libFuzzer (clang) for a bounded time each.
#   scripts/fuzz-tables.sh [SECONDS]   (default 90 per target)
# Builds into build-fuzz/, seeds the corpora from the table fixtures, and fails on any crash,
# hang (-timeout) or allocation beyond -malloc_limit_mb.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${1:-90}"
out=build-fuzz
mkdir -p "$out"

sources=(game/tables/BinaryReader.cpp game/tables/BinaryWriter.cpp engine/core/Utf8.cpp
         game/tables/TsvCells.cpp game/tables/TsvTable.cpp game/tables/TableLoadError.cpp
         engine/core/Format.cpp)
flags=(-std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined -I. -Itests/fuzz)

for target in table_reader tsv_reader; do
  echo "== building ${target}_fuzz"
  clang++ "${flags[@]}" "tests/fuzz/${target}_fuzz.cpp" "${sources[@]}" -o "$out/${target}_fuzz"
done

# Seeds: the fixture sources (with a selector byte in front) and the tables they build into.
seed_tsv="$out/corpus-tsv_reader"
seed_bytes="$out/corpus-table_reader"
mkdir -p "$seed_tsv" "$seed_bytes"
if [ -x build/tools/tables/velm-tables ]; then
  build/tools/tables/velm-tables build tests/fixtures/tables/story "$out/fixture-bytes" >/dev/null
fi
i=0
for tsv in tests/fixtures/tables/story/*.tsv; do
  { printf "\\x$(printf %02x $i)"; cat "$tsv"; } > "$seed_tsv/seed-$i"
  i=$((i + 1))
done
if [ -d "$out/fixture-bytes" ]; then
  i=0
  for bytes in "$out/fixture-bytes"/*.bytes; do
    { printf "\\x$(printf %02x $i)"; cat "$bytes"; } > "$seed_bytes/seed-$i"
    i=$((i + 1))
  done
fi

status=0
for target in table_reader tsv_reader; do
  echo "== fuzzing ${target}_fuzz for ${seconds}s"
  start=$(date +%s)
  if ! "$out/${target}_fuzz" "$out/corpus-${target}" -max_total_time="$seconds" -timeout=5 \
        -malloc_limit_mb=256 -rss_limit_mb=1024 -max_len=8192 -print_final_stats=1 \
        -artifact_prefix="$out/${target}-" 2> "$out/${target}.log"; then
    echo "   FOUND A FAULT: see $out/${target}.log and $out/${target}-*"
    status=1
  fi
  end=$(date +%s)
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$out/${target}.log" | tail -1 | grep -o '[0-9]*$' || true)
  echo "   ran $((end - start))s, ${runs:-?} inputs, corpus $(ls "$out/corpus-${target}" | wc -l) files"
done
exit $status
