#!/bin/sh
# Runs every benchmark binary built under BUILD_DIR/bench.
set -eu
build=$1
found=0
for b in "$build"/bench/bench_*; do
    [ -x "$b" ] || continue
    found=1
    echo "== $(basename "$b")"
    "$b"
done
[ $found -eq 1 ] || echo "Nenhum benchmark ainda."
