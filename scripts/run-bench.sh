#!/bin/sh
# Runs every benchmark binary built under BUILD_DIR/bench, then the long concurrency runs
# against a Firebird server started on 127.0.0.1 for them: 8 workstations x 5,000 movements,
# and the mixed soak (invoices in and out, kits, movements) with 8 workstations x 250.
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

teste="$build/tests/stock/test_stock"
[ -x "$teste" ] || exit 0
pasta="$(cd "$build" && pwd)/fbserver-bench"
echo "== concorrencia: 8 estacoes x 5000 movimentos no servidor"
scripts/fbserver.sh start "$pasta"
status=0
inicio=$(date +%s)
MIRTELO_FB_SERVER_CONFIG="$pasta/servidor.env" QT_QPA_PLATFORM=offscreen \
MIRTELO_CONCORRENCIA_ESTACOES=8 MIRTELO_CONCORRENCIA_MOVIMENTOS=5000 \
    "$teste" --gtest_filter='Concorrencia.EstacoesMovimentandoOsMesmosProdutos' || status=$?
echo "concorrencia: $(($(date +%s) - inicio)) s"
echo "== mistura: 8 estacoes x 250 operacoes (notas de 10 linhas, kits, movimentos)"
inicio=$(date +%s)
MIRTELO_FB_SERVER_CONFIG="$pasta/servidor.env" QT_QPA_PLATFORM=offscreen \
MIRTELO_MISTURA_ESTACOES=8 MIRTELO_MISTURA_OPERACOES=250 \
    "$teste" --gtest_filter='Concorrencia.MisturaDeNotasKitsEMovimentos' || status=$?
echo "mistura: $(($(date +%s) - inicio)) s"
scripts/fbserver.sh stop "$pasta"
exit $status
