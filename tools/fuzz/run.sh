#!/usr/bin/env bash
# Builds the JSON reader's fuzzer with clang (libFuzzer, ASan, UBSan) and runs it.
# Usage: tools/fuzz/run.sh [seconds]   (default 600)
set -euo pipefail
cd "$(dirname "$0")/../.."

seconds="${1:-600}"
out="build/fuzz"
cxx="$(command -v clang++-14 || command -v clang++ || true)"
if [ -z "$cxx" ]; then
  echo "clang++ not found (Debian: clang-14 libclang-rt-14-dev)" >&2
  exit 1
fi

mkdir -p "$out/corpus"
"$cxx" -std=c++20 -O1 -g -I. \
  -fsanitize=fuzzer,address,undefined,float-cast-overflow \
  -fno-sanitize-recover=undefined,float-cast-overflow \
  -Wall -Wextra -Werror \
  tools/fuzz/json_reader_fuzz.cpp \
  metrics_client/Json.cpp metrics_client/TextClasses.cpp metrics_client/Utf16.cpp \
  -o "$out/json_reader_fuzz"

# A few seeds in the UTF-8 mode (first byte odd).
seed() { printf '\x01%s' "$2" > "$out/corpus/$1"; }
seed object '{"a":1,"b":[1,2,],"c":{"d":"\u00e9\ud83d\ude00"},"e":true1}'
seed nested '{"a":[[{"b":[]}],{}]} trailing'
seed escapes '{"k\u0062":"\"\\\/\b\f\n\r\t","x":-1.5e3}'

"$out/json_reader_fuzz" -max_total_time="$seconds" -print_final_stats=1 \
  -max_len=4096 -timeout=10 "$out/corpus"
