#!/usr/bin/env bash
# scripts/db removes only a folder it made: pointed at any other, start and stop refuse and leave it as it was.
set -uo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
falhas=0
falha() { echo "FAIL: $*"; falhas=$((falhas + 1)); }

alheia=$(mktemp -d)
trap 'rm -rf "$alheia"' EXIT
echo "dados do usuário" >"$alheia/importante.txt"
mkdir "$alheia/sub"

for comando in start stop "standby stop"; do
    # shellcheck disable=SC2086
    if saida=$(BALANCAO_DB_DIR=$alheia BALANCAO_STANDBY_DIR=$alheia BALANCAO_DB_PORT=1 bash "$here/scripts/db" $comando 2>&1); then
        falha "scripts/db $comando accepted a folder it did not make"
    fi
    grep -q "was not made by scripts/db" <<<"$saida" || falha "scripts/db $comando: no message: $saida"
    [ "$(cat "$alheia/importante.txt" 2>/dev/null)" = "dados do usuário" ] && [ -d "$alheia/sub" ] \
        || falha "scripts/db $comando removed what the folder held"
done

# an empty folder holds nothing to lose; a missing one nothing at all
vazia=$alheia/vazia
mkdir "$vazia"
BALANCAO_DB_DIR=$vazia bash "$here/scripts/db" stop || falha "stop refused an empty folder"
[ ! -e "$vazia" ] || falha "the empty folder stayed"
BALANCAO_DB_DIR=$alheia/nenhuma bash "$here/scripts/db" stop || falha "stop refused a missing folder"

# each benchmark keeps its cluster in a folder of its own, whatever the other's variable says
for b in run-cadeia run-concorrencia; do
    grep -q 'BALANCAO_BENCH_DB_DIR' "$here/bench/$b" && falha "bench/$b reads the shared variable"
done
[ "$(grep -ho 'BALANCAO_BENCH_[A-Z]*_DB_DIR' "$here/bench/run-cadeia" "$here/bench/run-concorrencia" | sort -u | wc -l)" = 2 ] \
    || falha "bench/run-cadeia and bench/run-concorrencia do not have a variable each"

[ $falhas = 0 ] && echo "ok"
exit $((falhas > 0))
