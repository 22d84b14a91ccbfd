#!/usr/bin/env bash
# Builds the store's file-parser fuzz target with clang and libFuzzer and runs it for a bounded
# time (default 60 s; FUZZ_SECONDS overrides). Exits non-zero on a crash; a crashing input is
# left in build-fuzz/ as crash-*.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${FUZZ_SECONDS:-60}"
out=build-fuzz
mkdir -p "$out/corpus"
cp -n tests/fuzz/store_corpus/* "$out/corpus/" 2>/dev/null || true

clang++ -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -I. tests/fuzz/store_format_fuzz.cpp engine/store/StoreFormat.cpp engine/core/Utf8.cpp engine/core/Assert.cpp -o "$out/store_format_fuzz"

cd "$out"
./store_format_fuzz -max_total_time="$seconds" -max_len=65536 -timeout=10 -print_final_stats=1 corpus
